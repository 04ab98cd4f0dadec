// Offscreen frames per second at 540 x 960 for the 300 models + 300 widgets
// scene on the real renderer (Mesa llvmpipe under SDL's offscreen driver),
// each frame finished with glFinish. Run with LP_NUM_THREADS=15 and =2.
//
// BM_FrameAgainstLimit draws, in turns within one run, the real frame and the
// same frame plan with the cheapest shaders (LimitFrame: flat, and one texture
// read per UI pixel), and reports the medians and their ratios: the figure to
// hold the renderer against on a noisy, shared machine. It also counts the heap
// allocations inside the real frames. cpu_ms and flat_cpu_ms are the main
// thread's CPU time in each (frame build, vertex work, triangle set-up and
// binning: what the driver's raster threads do not share). STACKYARD_BENCH_SHOT=FILE
// saves the real frame as PNG. With STACKYARD_BENCH_UI_FLAT=1 each turn also draws
// the real frame with its screen UI runs on the one-colour program (ui_flat_ms,
// x_flat_ui): the frame's ratio if UI pixels cost what flat ones do, the most any
// cheaper UI shading could bring. With STACKYARD_BENCH_WHOLE_SPRITES=1 each turn also
// draws the real frame with its sprites' quads whole, not cut to their inked part
// (whole_ms, x_flat_whole): what the cut saves, in the same run. With STACKYARD_BENCH_PARTS=1
// each turn also draws the real frame handed to the raster threads the other way (in parts or
// whole, see GlFlushBudget): parts_on_ms, parts_off_ms (medians) and x_parts (on / off).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "AllocCounter.h"
#include "LimitFrame.h"
#include "RenderBenchScene.h"
#include "host/AssetRoot.h"
#include "host/gl/GlRenderer.h"
#include "host/gl/OffscreenWindow.h"
#include "host/render/FramePlan.h"

namespace {

constexpr int W = 540, H = 960;

// The renderer on an offscreen window drawing the benchmark scene (the halves `state.range(0)`
// picks), one frame drawn already (glyphs rasterised, sprites loaded); false if no context.
bool Open(benchmark::State &state, host::OffscreenWindow &window, host::GlRenderer &renderer,
          host::Scene &scene) {
    if (!std::getenv("STACKYARD_ASSETS")) {
        host::SetAssetRoot(STACKYARD_BINARY_DIR "/assets");
    }
    if (!window.Open(W, H) || !renderer.Attach(window.Handle())) {
        state.SkipWithError("no offscreen GL context");
        return false;
    }
    bench::BuildRenderScene(scene, W, H, state.range(0) & 1, state.range(0) & 2);
    renderer.SetScene(&scene);
    renderer.SetFinishEachFrame(true);
    renderer.Draw(W, H);
    return true;
}

void BM_OffscreenFrame540x960(benchmark::State &state) {
    host::OffscreenWindow window;
    host::GlRenderer renderer;
    host::Scene scene;
    if (!Open(state, window, renderer, scene)) {
        return;
    }
    for (auto _ : state) {
        renderer.Draw(W, H);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = renderer.LastPlan().drawCalls;
    renderer.Detach();
}
// 3: the full scene; 1: the models alone; 2: the widgets alone; 0: nothing (clear, copy, swap).
BENCHMARK(BM_OffscreenFrame540x960)
    ->Arg(3)
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

double Median(std::vector<double> &v) {
    if (v.empty()) {
        return 0.0;
    }
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Wall time of `draw` in ms; adds the calling thread's CPU time in it to `cpuMs`.
template <class F> double TimeMs(F &&draw, double &cpuMs) {
    double cpuStart = ThreadCpuMs();
    auto start = std::chrono::steady_clock::now();
    draw();
    double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    cpuMs += ThreadCpuMs() - cpuStart;
    return wall;
}

void BM_FrameAgainstLimit540x960(benchmark::State &state) {
    host::OffscreenWindow window;
    host::GlRenderer renderer;
    host::Scene scene;
    if (!Open(state, window, renderer, scene)) {
        return;
    }
    renderer.Draw(W, H); // pools warm
    if (const char *shot = std::getenv("STACKYARD_BENCH_SHOT")) {
        renderer.SavePng(shot);
    }
    bench::LimitFrame limit;
    if (!limit.Prepare(renderer.LastPlan(), renderer.IsEs())) {
        state.SkipWithError("limit shaders do not build");
        return;
    }
    auto *sdlWindow = static_cast<SDL_Window *>(window.Handle());
    auto drawLimit = [&](bool textured) {
        limit.Draw(textured);
        glFinish();
        SDL_GL_SwapWindow(sdlWindow);
    };
    drawLimit(false);
    drawLimit(true);
    std::vector<double> real, flat, textured, uiFlat, whole, otherParts;
    const bool measureUiFlat = std::getenv("STACKYARD_BENCH_UI_FLAT") != nullptr;
    const bool measureWhole = std::getenv("STACKYARD_BENCH_WHOLE_SPRITES") != nullptr;
    uiFlat.reserve(measureUiFlat ? 1 << 16 : 0);
    whole.reserve(measureWhole ? 1 << 16 : 0);
    const bool measureParts = std::getenv("STACKYARD_BENCH_PARTS") != nullptr;
    const bool parts = renderer.FlushParts();
    otherParts.reserve(measureParts ? 1 << 16 : 0);
    real.reserve(1 << 16);
    flat.reserve(1 << 16);
    textured.reserve(1 << 16);
    long allocations = 0;
    double cpu = 0.0, flatCpu = 0.0, texCpu = 0.0, uiFlatCpu = 0.0, wholeCpu = 0.0, otherPartsCpu = 0.0;
    for (auto _ : state) {
        long before = AllocationCount();
        real.push_back(TimeMs([&] { renderer.Draw(W, H); }, cpu));
        allocations += AllocationCount() - before;
        flat.push_back(TimeMs([&] { drawLimit(false); }, flatCpu));
        textured.push_back(TimeMs([&] { drawLimit(true); }, texCpu));
        if (measureUiFlat) {
            renderer.SetFlatScreenQuads(true);
            uiFlat.push_back(TimeMs([&] { renderer.Draw(W, H); }, uiFlatCpu));
            renderer.SetFlatScreenQuads(false);
        }
        if (measureWhole) {
            renderer.SetInkedSprites(false);
            whole.push_back(TimeMs([&] { renderer.Draw(W, H); }, wholeCpu));
            renderer.SetInkedSprites(true);
        }
        if (measureParts) {
            renderer.SetFlushParts(!parts);
            otherParts.push_back(TimeMs([&] { renderer.Draw(W, H); }, otherPartsCpu));
            renderer.SetFlushParts(parts);
        }
    }
    double frame = Median(real), flatMs = Median(flat), texMs = Median(textured);
    state.counters["frame_ms"] = frame;
    state.counters["flat_ms"] = flatMs;
    state.counters["tex_ms"] = texMs;
    state.counters["x_flat"] = flatMs > 0 ? frame / flatMs : 0.0;
    state.counters["x_tex"] = texMs > 0 ? frame / texMs : 0.0;
    if (measureUiFlat) {
        double uiFlatMs = Median(uiFlat);
        state.counters["ui_flat_ms"] = uiFlatMs;
        state.counters["x_flat_ui"] = flatMs > 0 ? uiFlatMs / flatMs : 0.0;
    }
    if (measureWhole) {
        double wholeMs = Median(whole);
        state.counters["whole_ms"] = wholeMs;
        state.counters["x_flat_whole"] = flatMs > 0 ? wholeMs / flatMs : 0.0;
    }
    if (measureParts) {
        double other = Median(otherParts), on = parts ? frame : other, off = parts ? other : frame;
        state.counters["parts_on_ms"] = on;
        state.counters["parts_off_ms"] = off;
        state.counters["x_parts"] = off > 0 ? on / off : 0.0;
    }
    double n = std::max<double>(1, state.iterations());
    state.counters["cpu_ms"] = cpu / n;
    state.counters["flat_cpu_ms"] = flatCpu / n;
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / std::max<double>(1, state.iterations());
    state.counters["quads"] = static_cast<double>(renderer.LastPlan().quads.size());
    state.counters["drawCalls"] = renderer.LastPlan().drawCalls;
    limit.Release();
    renderer.Detach();
}
BENCHMARK(BM_FrameAgainstLimit540x960)
    ->Arg(3)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(4.0)
    ->UseRealTime();

} // namespace
