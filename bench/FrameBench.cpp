// One headless frame of the running game on the main screen (all managers, the
// scene, the main window and the top bar open): idle, then with the shown
// factory's ten floors built, levelled and producing, then producing under a
// finger drag. Heap allocations are counted by a replaced global operator new,
// store traffic by a counting store; worst_us is the slowest measured frame.
#include "app/GameApp.h"
#include "app/GameStateMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "framework/Send.h"
#include "host/AppDriver.h"
#include "host/AssetRoot.h"
#include "host/Log.h"
#include "host/MemoryStore.h"
#include "host/Services.h"
#include "host/WallClock.h"
#include "host/store/SqliteStore.h"
#include "host/ui/Pointer.h"
#include "ui/WindowMgr.h"

#include "AllocCounter.h"
#include "BenchGame.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr float FRAME = 1.0f / 60;

// A store that counts what a frame asks of it. In memory by default;
// STACKYARD_BENCH_DISK=1 puts the real SQLite save under it, where every write is
// a committed transaction (~25 us) and every read ~4 us.
class CountingStore final : public host::KeyValueStore {
public:
    explicit CountingStore(std::unique_ptr<host::KeyValueStore> inner) : m_inner(std::move(inner)) {}
    std::optional<int> FindInt(std::string_view key) const override { return ++reads, m_inner->FindInt(key); }
    std::optional<float> FindFloat(std::string_view key) const override {
        return ++reads, m_inner->FindFloat(key);
    }
    std::optional<std::string> FindString(std::string_view key) const override {
        return ++reads, m_inner->FindString(key);
    }
    bool HasKey(std::string_view key) const override { return ++reads, m_inner->HasKey(key); }
    void SetInt(std::string_view key, int value) override { ++writes, m_inner->SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { ++writes, m_inner->SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        ++writes, m_inner->SetString(key, value);
    }
    void DeleteKey(std::string_view key) override { ++writes, m_inner->DeleteKey(key); }
    void BeginBatch() override { m_inner->BeginBatch(); }
    void EndBatch() override { m_inner->EndBatch(); }

    mutable long reads = 0;
    long writes = 0;

private:
    std::unique_ptr<host::KeyValueStore> m_inner;
};

std::unique_ptr<host::KeyValueStore> BenchStore() {
    if (std::getenv("STACKYARD_BENCH_DISK")) {
        std::string base = std::string(STACKYARD_BINARY_DIR) + "/bench-frame-XXXXXX";
        if (const char *dir = mkdtemp(base.data())) {
            return host::SqliteStore::OpenOrMemory(std::string(dir) + "/save.db");
        }
    }
    return std::make_unique<host::MemoryStore>();
}

CountingStore *g_store = nullptr;

// The game lives for the whole process, as in a real run: started once, stepped into Main.
GameApp *Game() {
    static GameApp *app = nullptr;
    if (app) {
        return app;
    }
    auto store = std::make_unique<CountingStore>(BenchStore());
    g_store = store.get();
    app = bench::StartGame(std::move(store), FRAME);
    // A second of play: the opening animations end, pools and caches fill.
    for (int i = 0; i < 60; ++i) {
        host::StepFrame(*app, FRAME);
    }
    return app;
}

bool InMainScreen(benchmark::State &state) {
    if (GameStateMgr::Instance().curState != GameState::Main) {
        state.SkipWithError("the game did not reach the main screen");
        return false;
    }
    if (!WindowMgr::Instance().IsOpen("MainWindow") || !WindowMgr::Instance().IsOpen("TopDataWindow")) {
        state.SkipWithError("the main window or the top bar is not open");
        return false;
    }
    return true;
}

// Keeps automatic collection running: every few seconds the factory's cash
// reaches the wallet and the top bar redraws its counters.
void KeepAutoCollect() {
    if (!FactoryMgr::Instance().AutoCollect()) {
        Send::SendMsg(SendType::OpenAutoCollect);
    }
}

// The shown factory's ten floors built (no construction wait) and levelled to
// 25, automatic collection on, then a minute of play so the belts fill and the
// item pools are warm.
void BuildFloors(GameApp &app) {
    static bool built = false;
    if (built) {
        return;
    }
    built = true;
    bench::BuildShownFactory();
    for (int i = 0; i < 60 * 60; ++i) {
        KeepAutoCollect();
        host::StepFrame(app, FRAME);
        if (i == 120) {
            bench::CloseWindowsOverMainScreen(); // after the floors' reveals
        }
    }
}

// Times the frames and reports allocations and store traffic per frame.
// beforeFrame feeds the frame's input.
template <class F> void RunFrames(benchmark::State &state, GameApp &app, F &&beforeFrame) {
    long allocs = AllocationCount();
    long reads = g_store->reads;
    long writes = g_store->writes;
    StartAllocTrace(); // STACKYARD_TRACE_ALLOCS=N: where the frames' first N allocations come from
    g_tracing = true;
    auto worst = std::chrono::steady_clock::duration::zero();
    for (auto _ : state) {
        beforeFrame();
        auto start = std::chrono::steady_clock::now();
        host::StepFrame(app, FRAME);
        ++g_traceFrame;
        worst = std::max(worst, std::chrono::steady_clock::now() - start);
    }
    g_tracing = false;
    state.counters["worst_us"] = std::chrono::duration<double, std::micro>(worst).count();
    double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(AllocationCount() - allocs) / frames;
    state.counters["reads/frame"] = static_cast<double>(g_store->reads - reads) / frames;
    state.counters["writes/frame"] = static_cast<double>(g_store->writes - writes) / frames;
}

void BM_HeadlessMainFrame(benchmark::State &state) {
    GameApp *app = Game();
    if (InMainScreen(state)) {
        RunFrames(state, *app, [] {});
    }
}
BENCHMARK(BM_HeadlessMainFrame)->Unit(benchmark::kMicrosecond);

void BM_HeadlessProducingFrame(benchmark::State &state) {
    GameApp *app = Game();
    BuildFloors(*app);
    if (!InMainScreen(state)) {
        return;
    }
    int built = 0;
    for (const auto &floor : FactoryMgr::Instance().GetCurrentFactory()->FloorDic()) {
        built += floor->Level() > 0 ? 1 : 0;
    }
    state.counters["floors"] = built;
    RunFrames(state, *app, KeepAutoCollect);
}
BENCHMARK(BM_HeadlessProducingFrame)->Unit(benchmark::kMicrosecond);

// The producing game while a finger drags across the middle of the screen: one
// pointer move a frame, so every frame hit-tests the UI.
void BM_HeadlessDragFrame(benchmark::State &state) {
    GameApp *app = Game();
    BuildFloors(*app);
    if (!InMainScreen(state)) {
        return;
    }
    host::Pointer &pointer = host::Pointer::Main();
    pointer.Press({270, 480});
    host::StepFrame(*app, FRAME);
    float x = 0;
    RunFrames(state, *app, [&] {
        x = x > 200 ? 0 : x + 3;
        pointer.Move({170 + x, 480});
        KeepAutoCollect();
    });
    pointer.Release({170 + x, 480});
    host::StepFrame(*app, FRAME);
}
BENCHMARK(BM_HeadlessDragFrame)->Unit(benchmark::kMicrosecond);

} // namespace
