// The factory scene on the main screen of the running game: the shown
// factory's ten floors at level 25, belts full, the coin pile at its 300
// counted coins.
//
// BM_SceneViewsUpdate: each iteration runs one whole game frame (untimed) and
// then times FactoryViewMgr.Update + CameraViewMgr.Update once more (belt
// models, the pile's pass over its coins, the camera's smoothing); views_us is
// that time, view_allocs the heap allocations inside it, physics_us the frame's
// physics step (the pile's bodies) and frame_allocs every allocation of the
// frames. BM_FactoryScreen540x960: the same game drawn by the real renderer
// offscreen every frame (run with LP_NUM_THREADS=2), fps; game_ms and draw_ms
// split each frame (draw_cpu_ms: the main thread's CPU time in draw_ms: frame
// build, vertex work, triangle set-up), flat_ms is LimitFrame drawing the screen's plan with the
// cheapest shaders (untimed, in turns) and x_flat the drawing's ratio to it;
// draw_allocs counts the heap allocations inside the renderer's frames once
// warm (three seconds drawn first), draw_allocs_max those of the worst frame;
// glyph_pages and glyph_restarts (frames where the glyph atlas started over)
// tell a glyph page filling from other causes; glyph_rasters counts glyphs
// rasterised inside counted frames (0: all were ready) and glyphs_preparing is 1
// when glyphs asked for ahead were still on their way as counting began.
// STACKYARD_TRACE_ALLOCS=N prints each counted frame's allocation count and the
// stacks of the first N.
// still_models is the pile's still layer (models that lie still, drawn from a
// picture of them once one is painted, baked into a few meshes until then),
// still_shown and still_baked the shares of frames drawn from the picture and
// baked, still_pictures and still_bakes those made; with STACKYARD_BENCH_STILL_OFF=1 each frame is
// drawn once more with still layers off (untimed, in turns), still_off_ms; with
// STACKYARD_BENCH_UI_FLAT=1 once more with the screen UI runs on the one-colour program,
// ui_flat_ms and x_flat_ui (its ratio to the limit: what the UI's shading costs); with
// STACKYARD_BENCH_PARTS=1 once more handed to the raster threads the other way (in parts or whole,
// see GlFlushBudget), parts_on_ms, parts_off_ms and x_parts (on / off). STACKYARD_BENCH_SHOT=FILE
// saves the warm frame; STACKYARD_BENCH_SHOT_MODELS=FILE the same frame again with the still layer drawn as
// models, to compare.
// BM_FactoryScreenThroughput540x960: the same screen drawn as the game draws it, frames not finished
// (one frame ahead, gl::GlFrameQueue), fps over stretches of frames and the limit drawn the same way.
#include "app/GameApp.h"
#include "app/GameStateMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "framework/Send.h"
#include "host/AppDriver.h"
#include "host/AssetRoot.h"
#include "host/GameTime.h"
#include "host/Log.h"
#include "host/MemoryStore.h"
#include "host/Routine.h"
#include "host/Services.h"
#include "host/WallClock.h"
#include "host/gl/GlFlushBudget.h"
#include "host/gl/GlFrameQueue.h"
#include "host/gl/GlRenderer.h"
#include "host/gl/OffscreenWindow.h"
#include "host/physics/PhysicsWorld.h"
#include "host/render/FrameBuilder.h"
#include "host/render/FramePlan.h"
#include "host/render/MeshRenderer.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/ui/UiSystem.h"
#include "scene/CameraViewMgr.h"
#include "scene/CoinPorxy.h"
#include "scene/FactoryView.h"
#include "scene/FactoryViewMgr.h"
#include "scene/FloorView.h"

#include "AllocCounter.h"
#include "BenchGame.h"
#include "LimitFrame.h"
#include "StepKinds.h"

#include <SDL.h>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr float FRAME = 1.0f / 60;
constexpr int W = 540, H = 960;
constexpr int WARM_FRAMES = 180; // drawn before BM_FactoryScreen counts
using Clock = std::chrono::steady_clock;

double Us(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The calling thread's CPU time: a frame's share on the main thread (frame build, vertex work and
// triangle set-up; the rasteriser threads have their own).
double ThreadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// One frame as GameApp runs it, with the physics step timed on its own.
Clock::duration Frame(GameApp &app) {
    (void)app;
    host::Services &s = host::Services::Get();
    s.Time().Advance(FRAME);
    float dt = s.Time().DeltaTime();
    auto start = Clock::now();
    host::PhysicsWorld::Main().Step(dt);
    auto physics = Clock::now() - start;
    host::UiSystem::Main().Update();
    host::Scene::Main().Update(dt);
    host::UiSystem::Main().LateUpdate();
    s.Routines().Tick();
    return physics;
}

size_t PileCoins() {
    FactoryView *v = FactoryViewMgr::Instance().CurrentFactoryView();
    return v ? v->coinPorxy->coinInfoList.size() + v->coinPorxy->coinList.size() +
                   v->coinPorxy->extraList.size()
             : 0;
}

// The game for the whole process: the main screen, the first factory's ten
// floors at level 25, then play until the pile holds its 300 counted coins and
// the belts are full.
GameApp *Game() {
    static GameApp *app = nullptr;
    if (app) {
        return app;
    }
    host::UiSystem::Main().SetScreenSize({W, H});
    app = bench::StartGame(std::make_unique<host::MemoryStore>(), FRAME);
    bench::BuildShownFactory();
    FactoryView *v = FactoryViewMgr::Instance().CurrentFactoryView();
    for (int i = 0; i < 60 * 120 && v && v->coinPorxy->curNum < v->coinPorxy->maxNum; ++i) {
        Frame(*app);
    }
    bench::CloseWindowsOverMainScreen(); // the floors' reveals are long over
    for (int i = 0; i < 60 * 10; ++i) {  // the last throws settle, the window's closing ends
        Frame(*app);
    }
    return app;
}

// Draws the last frame again with every model's cacheWhenStill off (the still layer as models) into `path`.
void SaveWithoutStillLayer(host::GlRenderer &renderer, const char *path) {
    std::vector<host::MeshRenderer *> marked;
    std::vector<host::GameObject *> open;
    for (int i = 0; i < host::Scene::Main().RootCount(); ++i) {
        open.push_back(host::Scene::Main().GetRoot(i));
    }
    while (!open.empty()) {
        host::GameObject *o = open.back();
        open.pop_back();
        if (auto *m = o->GetComponent<host::MeshRenderer>(); m && m->cacheWhenStill) {
            m->cacheWhenStill = false;
            marked.push_back(m);
        }
        for (int i = 0; i < o->ChildCount(); ++i) {
            open.push_back(o->GetChild(i));
        }
    }
    renderer.Draw(W, H);
    renderer.SavePng(path);
    for (host::MeshRenderer *m : marked) {
        m->cacheWhenStill = true;
    }
}

bool Ready(benchmark::State &state) {
    FactoryView *v = FactoryViewMgr::Instance().CurrentFactoryView();
    if (GameStateMgr::Instance().curState != GameState::Main || !v) {
        state.SkipWithError("the game did not reach the factory screen");
        return false;
    }
    if (WindowMgr::Instance().OpenList().size() != 2) {
        state.SkipWithError("a window is open over the factory screen");
        return false;
    }
    return true;
}

void BM_SceneViewsUpdate(benchmark::State &state) {
    GameApp *app = Game();
    if (!Ready(state)) {
        return;
    }
    double views = 0, physics = 0;
    long viewAllocs = 0;
    long allocs = AllocationCount();
    for (auto _ : state) {
        physics += Us(Frame(*app));
        long before = AllocationCount();
        auto start = Clock::now();
        FactoryViewMgr::Instance().Update();
        CameraViewMgr::Instance().Update();
        auto took = Clock::now() - start;
        viewAllocs += AllocationCount() - before;
        views += Us(took);
        state.SetIterationTime(std::chrono::duration<double>(took).count());
    }
    double n = static_cast<double>(state.iterations());
    FactoryView *v = FactoryViewMgr::Instance().CurrentFactoryView();
    int belt = 0;
    for (const auto &[id, floor] : v->floorViewDic) {
        belt += static_cast<int>(floor->productUseList.size());
    }
    state.counters["views_us"] = views / n;
    state.counters["physics_us"] = physics / n;
    state.counters["view_allocs"] = static_cast<double>(viewAllocs) / n;
    state.counters["frame_allocs"] = static_cast<double>(AllocationCount() - allocs - viewAllocs) / n;
    state.counters["floors"] = static_cast<double>(v->floorViewDic.size());
    state.counters["belt_items"] = belt;
    state.counters["counted"] = v->coinPorxy->curNum;
    state.counters["pile_coins"] = static_cast<double>(PileCoins());
}
BENCHMARK(BM_SceneViewsUpdate)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3000);

// Leaving the factory and coming back: each iteration sends NextFactory, plays
// the slide, sends PreFactory and plays the slide back. switch_allocs counts the
// allocations inside the two requests (views re-filled from their idle lists,
// the overlay and every FactoryChange listener), frame_allocs those of the frames.
void BM_ShowFactoryAgain(benchmark::State &state) {
    GameApp *app = Game();
    if (!Ready(state)) {
        return;
    }
    auto slide = [&] {
        for (int i = 0; i < 20; ++i) {
            Frame(*app);
        }
    };
    auto there = [&] {
        Send::SendMsg(SendType::NextFactory);
        slide();
        Send::SendMsg(SendType::PreFactory);
        slide();
    };
    there(); // the second factory's view and models are made once
    there();
    long switchAllocs = 0;
    long all = AllocationCount();
    for (auto _ : state) {
        long before = AllocationCount();
        Send::SendMsg(SendType::NextFactory);
        switchAllocs += AllocationCount() - before;
        slide();
        before = AllocationCount();
        Send::SendMsg(SendType::PreFactory);
        switchAllocs += AllocationCount() - before;
        slide();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["switch_allocs"] = static_cast<double>(switchAllocs) / n;
    state.counters["frame_allocs"] = static_cast<double>(AllocationCount() - all - switchAllocs) / (n * 40);
    state.counters["back_on_1"] = FactoryMgr::Instance().CurFactoryID() == 1 ? 1 : 0;
}
BENCHMARK(BM_ShowFactoryAgain)->Unit(benchmark::kMillisecond)->Iterations(30);

// The world-space canvases' part of a plan: their quads, those whose box reaches into the window,
// and their draw runs.
struct WorldQuads {
    int quads = 0, seen = 0, runs = 0;
};
WorldQuads CountWorldQuads(const host::FramePlan &plan) {
    WorldQuads w;
    for (const host::CameraPass &pass : plan.passes) {
        glm::mat4 vp = pass.projection * pass.view;
        for (uint32_t s = pass.firstStep; s < pass.firstStep + pass.stepCount; ++s) {
            const host::DrawStep &step = plan.steps[s];
            if (step.kind != host::DrawStep::Kind::Quads || !step.depthTest) {
                continue;
            }
            ++w.runs;
            for (uint32_t i = step.first; i < step.first + step.count; ++i) {
                const host::UiQuad &q = plan.quads[i];
                glm::vec3 corners[4] = {q.origin, q.origin + q.axisX, q.origin + q.axisY,
                                        q.origin + q.axisX + q.axisY};
                bool left = true, right = true, below = true, above = true;
                for (const glm::vec3 &c : corners) {
                    glm::vec4 p = vp * glm::vec4(c, 1.0f);
                    left = left && p.x < -p.w;
                    right = right && p.x > p.w;
                    below = below && p.y < -p.w;
                    above = above && p.y > p.w;
                }
                ++w.quads;
                w.seen += !(left || right || below || above);
            }
        }
    }
    return w;
}

// The renderer on an offscreen window of the bench's size, each frame finished, warm: glyphs
// rasterised, sprites packed, the earn pop-ups grown through their glyph sizes on every floor.
// Null (the benchmark skipped) when the game is not on the factory screen or there is no context.
GameApp *OpenWarm(host::OffscreenWindow &window, host::GlRenderer &renderer, benchmark::State &state) {
    GameApp *app = Game();
    if (!Ready(state)) {
        return nullptr;
    }
    if (!window.Open(W, H) || !renderer.Attach(window.Handle())) {
        state.SkipWithError("no offscreen GL context");
        return nullptr;
    }
    renderer.SetScene(&host::Scene::Main());
    renderer.SetFinishEachFrame(true);
    renderer.Draw(W, H);
    for (int i = 0; i < WARM_FRAMES; ++i) {
        Frame(*app);
        renderer.Draw(W, H);
    }
    return app;
}

// The flat limit of the renderer's last frame, its still layer drawn as the renderer drew it; false
// (the benchmark skipped) when it does not build.
bool PrepareLimit(bench::LimitFrame &limit, const host::GlRenderer &renderer, benchmark::State &state) {
    limit.SetStillPicture(renderer.StillFromPicture());
    if (!limit.Prepare(renderer.LastPlan(), renderer.IsEs())) {
        state.SkipWithError("no limit frame");
        return false;
    }
    return true;
}

void BM_FactoryScreen540x960(benchmark::State &state) {
    host::OffscreenWindow window;
    host::GlRenderer renderer;
    GameApp *app = OpenWarm(window, renderer, state);
    if (!app) {
        return;
    }
    if (const char *shot = std::getenv("STACKYARD_BENCH_SHOT")) {
        renderer.SavePng(shot);
        if (const char *models = std::getenv("STACKYARD_BENCH_SHOT_MODELS")) {
            SaveWithoutStillLayer(renderer, models);
        }
    }
    // The yardstick beside it: this frame's plan drawn with the cheapest shaders, in turns.
    bench::LimitFrame limit;
    limit.SetStillPicture(renderer.StillFromPicture());
    bool haveLimit = limit.Prepare(renderer.LastPlan(), renderer.IsEs());
    auto *sdlWindow = static_cast<SDL_Window *>(window.Handle());
    double game = 0, draw = 0, flat = 0, drawCpu = 0, offMs = 0, uiFlatMs = 0, otherPartsMs = 0;
    const bool stillOff = std::getenv("STACKYARD_BENCH_STILL_OFF") != nullptr;
    const bool uiFlat = std::getenv("STACKYARD_BENCH_UI_FLAT") != nullptr;
    const bool partsAB = std::getenv("STACKYARD_BENCH_PARTS") != nullptr;
    const bool parts = renderer.FlushParts();
    long drawAllocs = 0, worstAllocs = 0, glyphRestarts = 0, stillShown = 0, stillBaked = 0;
    bool preparing = renderer.GlyphsPreparing();
    long rastersBefore = renderer.GlyphsRasterisedInFrames();
    int bakesBefore = renderer.StillBakes(), picturesBefore = renderer.StillPictures();
    // The frame drawn once more (untimed) with one of the renderer's switches turned to `on`, its
    // microseconds added to `us`; the switch goes back after.
    auto drawAside = [&](void (host::GlRenderer::*set)(bool), bool on, double &us) {
        state.PauseTiming();
        (renderer.*set)(on);
        auto start = Clock::now();
        renderer.Draw(W, H);
        us += Us(Clock::now() - start);
        (renderer.*set)(!on);
        state.ResumeTiming();
    };
    StartAllocTrace(); // STACKYARD_TRACE_ALLOCS=N: the stacks of the draws' first N allocations
    for (auto _ : state) {
        auto start = Clock::now();
        Frame(*app);
        auto drawn = Clock::now();
        long before = AllocationCount();
        int pagesBefore = renderer.GlyphPageCount();
        g_tracing = true;
        double cpuStart = ThreadCpuUs();
        renderer.Draw(W, H);
        drawCpu += ThreadCpuUs() - cpuStart;
        g_tracing = false;
        stillShown += renderer.StillFromPicture();
        stillBaked += renderer.StillBaked();
        long allocs = AllocationCount() - before;
        glyphRestarts += renderer.GlyphPageCount() < pagesBefore;
        if (g_allocationHook != nullptr && allocs > 0) {
            std::fprintf(stderr,
                         "---- frame %ld: %ld allocations, glyph pages %d -> %d, %ld glyphs rasterised\n",
                         g_traceFrame, allocs, pagesBefore, renderer.GlyphPageCount(),
                         renderer.GlyphsRasterisedInFrames() - rastersBefore);
        }
        ++g_traceFrame;
        drawAllocs += allocs;
        worstAllocs = std::max(worstAllocs, allocs);
        auto limited = Clock::now();
        if (stillOff) {
            drawAside(&host::GlRenderer::SetStillLayers, false, offMs);
        }
        if (uiFlat) {
            drawAside(&host::GlRenderer::SetFlatScreenQuads, true, uiFlatMs);
        }
        if (partsAB) {
            drawAside(&host::GlRenderer::SetFlushParts, !parts, otherPartsMs);
        }
        if (haveLimit) {
            state.PauseTiming();
            auto limitStart = Clock::now();
            limit.Draw(false);
            glFinish();
            SDL_GL_SwapWindow(sdlWindow);
            flat += Us(Clock::now() - limitStart);
            state.ResumeTiming();
        }
        game += Us(drawn - start);
        draw += Us(limited - drawn);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["game_ms"] = game / n / 1000.0;
    state.counters["draw_ms"] = draw / n / 1000.0;
    state.counters["draw_fps"] = draw > 0 ? 1e6 * n / draw : 0.0;
    state.counters["flat_ms"] = flat / n / 1000.0;
    state.counters["x_flat"] = flat > 0 ? draw / flat : 0.0;
    state.counters["draw_cpu_ms"] = drawCpu / n / 1000.0;
    state.counters["draw_allocs"] = static_cast<double>(drawAllocs) / n;
    state.counters["draw_allocs_max"] = static_cast<double>(worstAllocs);
    state.counters["glyph_pages"] = renderer.GlyphPageCount();
    state.counters["still_shown"] = static_cast<double>(stillShown) / n;
    state.counters["still_baked"] = static_cast<double>(stillBaked) / n;
    if (stillOff) {
        state.counters["still_off_ms"] = offMs / n / 1000.0;
    }
    if (uiFlat) {
        state.counters["ui_flat_ms"] = uiFlatMs / n / 1000.0;
        state.counters["x_flat_ui"] = flat > 0 ? uiFlatMs / flat : 0.0;
    }
    if (partsAB) {
        double on = parts ? draw : otherPartsMs, off = parts ? otherPartsMs : draw;
        state.counters["parts_on_ms"] = on / n / 1000.0;
        state.counters["parts_off_ms"] = off / n / 1000.0;
        state.counters["x_parts"] = off > 0 ? on / off : 0.0;
    }
    state.counters["still_bakes"] = renderer.StillBakes() - bakesBefore;
    state.counters["still_pictures"] = renderer.StillPictures() - picturesBefore;
    state.counters["glyph_restarts"] = static_cast<double>(glyphRestarts);
    state.counters["glyph_rasters"] =
        static_cast<double>(renderer.GlyphsRasterisedInFrames() - rastersBefore);
    state.counters["glyphs_preparing"] = preparing ? 1 : 0;
    const host::FramePlan &plan = renderer.LastPlan();
    size_t triangles = 0;
    for (const host::MeshBatch &b : plan.batches) {
        triangles += host::BuildMesh(b.key).indices.size() / 3 * b.count;
    }
    state.counters["models"] = static_cast<double>(plan.instances.size());
    state.counters["still_models"] = plan.still.models;
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["quads"] = static_cast<double>(plan.quads.size());
    state.counters["drawCalls"] = plan.drawCalls;
    WorldQuads world = CountWorldQuads(plan);
    state.counters["world_quads"] = world.quads;
    state.counters["world_seen"] = world.seen;
    state.counters["world_runs"] = world.runs;
    g_allocationHook = nullptr;
    limit.Release();
    renderer.Detach();
}
// The same screen at the game's pace: frames not finished, each ending with the renderer's own fence
// and the next waiting until at most one earlier frame is undrawn (gl::GlFrameQueue), so the raster
// threads draw frame N while the main thread plays and issues frame N+1. Each iteration times a
// stretch of STRETCH game frames (wall clock from the first frame's update to the last frame
// finished: one glFinish at the stretch's end), then, untimed, a stretch of the flat limit drawn the
// same way (its own GlFrameQueue, the same rule). fps and frame_ms are ours, limit_fps and limit_ms
// the limit's, x_flat our frame time over the limit's; game_ms the updates' share of our stretch;
// cpu_ms and limit_cpu_ms the main thread's CPU time a frame (near frame_ms: the main thread sets
// the pace; well under it: the raster threads do); draw_allocs the heap allocations inside the
// renderer's frames once warm.
void BM_FactoryScreenThroughput540x960(benchmark::State &state) {
    constexpr int STRETCH = 30;
    host::OffscreenWindow window;
    host::GlRenderer renderer;
    GameApp *app = OpenWarm(window, renderer, state);
    bench::LimitFrame limit;
    if (!app || !PrepareLimit(limit, renderer, state)) {
        return;
    }
    host::gl::GlFrameQueue limitQueue;
    limitQueue.SetEnabled(host::gl::GlFlushBudget::SoftwareRenderer()); // as the renderer's
    renderer.SetFinishEachFrame(false);
    auto *sdlWindow = static_cast<SDL_Window *>(window.Handle());
    double ours = 0, flat = 0, game = 0, cpu = 0, flatCpu = 0;
    long drawAllocs = 0, stillShown = 0;
    for (auto _ : state) {
        glFinish(); // each stretch starts with nothing queued
        auto start = Clock::now();
        double cpuStart = ThreadCpuUs();
        for (int i = 0; i < STRETCH; ++i) {
            auto update = Clock::now();
            Frame(*app);
            game += Us(Clock::now() - update);
            long before = AllocationCount();
            renderer.Draw(W, H);
            drawAllocs += AllocationCount() - before;
            stillShown += renderer.StillFromPicture();
        }
        glFinish();
        auto took = Clock::now() - start;
        ours += Us(took);
        cpu += ThreadCpuUs() - cpuStart;
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        start = Clock::now();
        cpuStart = ThreadCpuUs();
        for (int i = 0; i < STRETCH; ++i) {
            limitQueue.WaitForRoom();
            limit.Draw(false);
            limitQueue.EndFrame();
            SDL_GL_SwapWindow(sdlWindow);
        }
        glFinish();
        flat += Us(Clock::now() - start);
        flatCpu += ThreadCpuUs() - cpuStart;
    }
    double frames = static_cast<double>(state.iterations()) * STRETCH;
    state.counters["fps"] = ours > 0 ? 1e6 * frames / ours : 0.0;
    state.counters["frame_ms"] = ours / frames / 1000.0;
    state.counters["limit_fps"] = flat > 0 ? 1e6 * frames / flat : 0.0;
    state.counters["limit_ms"] = flat / frames / 1000.0;
    state.counters["x_flat"] = flat > 0 ? ours / flat : 0.0;
    state.counters["game_ms"] = game / frames / 1000.0;
    state.counters["cpu_ms"] = cpu / frames / 1000.0;
    state.counters["limit_cpu_ms"] = flatCpu / frames / 1000.0;
    state.counters["draw_allocs"] = static_cast<double>(drawAllocs) / frames;
    state.counters["still_shown"] = static_cast<double>(stillShown) / frames;
    state.counters["stretch"] = STRETCH;
    renderer.SetFinishEachFrame(true);
    limitQueue.Release();
    limit.Release();
    renderer.Detach();
}
BENCHMARK(BM_FactoryScreenThroughput540x960)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseManualTime();

// The frame build alone (FrameBuilder::Build on the CPU, no GL) for the same screen, without sprite
// and glyph assets: the 3D pass complete (models, shadows, effects), the canvases' shapes.
void BM_FactoryScreenPrep(benchmark::State &state) {
    GameApp *app = Game();
    if (!Ready(state)) {
        return;
    }
    host::FrameBuilder builder;
    host::FramePlan plan;
    Frame(*app);
    builder.Build(host::Scene::Main(), W, H, nullptr, plan);
    for (auto _ : state) {
        builder.Build(host::Scene::Main(), W, H, nullptr, plan);
        benchmark::DoNotOptimize(plan.instances.data());
    }
    state.counters["models"] = static_cast<double>(plan.instances.size());
    state.counters["still_models"] = plan.still.models;
    state.counters["shadows"] = static_cast<double>(plan.shadows.size());
}
BENCHMARK(BM_FactoryScreenPrep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

BENCHMARK(BM_FactoryScreen540x960)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// What each kind of step costs (bench::StepKind): every iteration plays a game frame and draws it,
// timed, with one kind of step left out in turns (or none), and the flat limit the same way (each
// game frame is drawn once: a second draw of one frame would find the models that moved since the
// last still, and change the still layer). `<kind>` is the milliseconds the renderer's frame loses without
// it, `<kind>_flat` the limit's, `<kind>_cpu` and `<kind>_flat_cpu` the main thread's share of each
// (frame build, vertex work, set-up and binning); `steps_<kind>` counts its steps in the plan. The
// same figures go to stderr as a table.
void BM_FactoryScreenSteps540x960(benchmark::State &state) {
    host::OffscreenWindow window;
    host::GlRenderer renderer;
    GameApp *app = OpenWarm(window, renderer, state);
    bench::LimitFrame limit;
    if (!app || !PrepareLimit(limit, renderer, state)) {
        return;
    }
    constexpr int KINDS = static_cast<int>(bench::StepKind::COUNT);
    int present[KINDS] = {};
    const host::FramePlan &plan = renderer.LastPlan();
    for (const host::CameraPass &pass : plan.passes) {
        for (uint32_t s = pass.firstStep; s < pass.firstStep + pass.stepCount; ++s) {
            ++present[static_cast<int>(bench::KindOf(plan, pass, plan.steps[s]))];
        }
    }
    // Each frame's four figures by the kind left out (the last: none); medians, as the machine is shared.
    struct Samples {
        std::vector<double> ms, cpu, flat, flatCpu;
    } sums[KINDS + 1];
    auto *sdlWindow = static_cast<SDL_Window *>(window.Handle());
    int turn = 0, next = 0;
    long stillShown = 0;
    for (auto _ : state) {
        Frame(*app);
        // Every other frame leaves nothing out, the others one kind each in turn.
        int left = KINDS;
        if (turn++ % 2 == 1) {
            do {
                left = next++ % KINDS;
            } while (present[left] == 0);
        }
        host::GlRenderer::StepFilter keep;
        if (left < KINDS) {
            keep = [left](const host::FramePlan &p, const host::CameraPass &pass,
                          const host::DrawStep &step) {
                return static_cast<int>(bench::KindOf(p, pass, step)) != left;
            };
        }
        Samples &sum = sums[left];
        renderer.SetStepFilter(keep);
        auto start = Clock::now();
        double cpu = ThreadCpuUs();
        renderer.Draw(W, H);
        sum.cpu.push_back(ThreadCpuUs() - cpu);
        sum.ms.push_back(Us(Clock::now() - start));
        stillShown += renderer.StillFromPicture();
        renderer.SetStepFilter({});
        start = Clock::now();
        cpu = ThreadCpuUs();
        limit.Draw(false, &keep);
        glFinish();
        SDL_GL_SwapWindow(sdlWindow);
        sum.flatCpu.push_back(ThreadCpuUs() - cpu);
        sum.flat.push_back(Us(Clock::now() - start));
    }
    const Samples &all = sums[KINDS];
    if (all.ms.empty()) {
        return;
    }
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2] / 1000.0;
    };
    double allMs = median(all.ms), allFlat = median(all.flat), allCpu = median(all.cpu),
           allFlatCpu = median(all.flatCpu);
    std::fprintf(stderr, "%-15s %5s %8s %8s %8s %8s %8s\n", "step kind", "steps", "ms", "flat", "gap", "cpu",
                 "flat_cpu");
    std::fprintf(stderr, "%-15s %5zu %8.3f %8.3f %8.3f %8.3f %8.3f\n", "whole frame", all.ms.size(), allMs,
                 allFlat, allMs - allFlat, allCpu, allFlatCpu);
    for (int k = 0; k < KINDS; ++k) {
        const Samples &s = sums[k];
        if (s.ms.empty()) {
            continue;
        }
        double ms = allMs - median(s.ms), flat = allFlat - median(s.flat);
        double cpu = allCpu - median(s.cpu), flatCpu = allFlatCpu - median(s.flatCpu);
        std::string name = bench::StepKindName(static_cast<bench::StepKind>(k));
        std::fprintf(stderr, "%-15s %5d %8.3f %8.3f %8.3f %8.3f %8.3f\n", name.c_str(), present[k], ms, flat,
                     ms - flat, cpu, flatCpu);
        state.counters[name] = ms;
        state.counters[name + "_flat"] = flat;
        state.counters[name + "_cpu"] = cpu;
        state.counters[name + "_flat_cpu"] = flatCpu;
        state.counters["steps_" + name] = present[k];
    }
    state.counters["still_shown"] = static_cast<double>(stillShown) / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = allMs;
    state.counters["flat_ms"] = allFlat;
    state.counters["x_flat"] = allFlat > 0 ? allMs / allFlat : 0.0;
    limit.Release();
    renderer.Detach();
}
BENCHMARK(BM_FactoryScreenSteps540x960)->Unit(benchmark::kMillisecond)->MinTime(40.0)->UseRealTime();

} // namespace
