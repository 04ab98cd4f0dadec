// Offscreen frames per second at 540 x 960 for the 300 models + 300 widgets
// scene on the real renderer (Mesa llvmpipe under SDL's offscreen driver),
// each frame finished with glFinish. Run with LP_NUM_THREADS=15 and =2.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "RenderBenchScene.h"
#include "host/AssetRoot.h"
#include "host/gl/GlRenderer.h"
#include "host/gl/OffscreenWindow.h"
#include "host/render/FramePlan.h"

namespace {

void BM_OffscreenFrame540x960(benchmark::State &state) {
    if (!std::getenv("STACKYARD_ASSETS")) {
        host::SetAssetRoot(STACKYARD_BINARY_DIR "/assets");
    }
    host::OffscreenWindow window;
    host::GlRenderer renderer;
    if (!window.Open(540, 960) || !renderer.Attach(window.Handle())) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    host::Scene scene;
    bench::BuildRenderScene(scene, 540, 960, state.range(0) & 1, state.range(0) & 2);
    renderer.SetScene(&scene);
    renderer.SetFinishEachFrame(true);
    renderer.Draw(540, 960); // glyphs rasterised, sprites packed
    for (auto _ : state) {
        renderer.Draw(540, 960);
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

} // namespace
