// A million fast frames (0.05 s each, as `--headless --dt 0.05` runs them) of a
// seeded save on the real SQLite store: the shown factory's ten floors at level
// 25 and producing, collected automatically, so each periodic save (one per 100
// frames) and each collection commits changed values, thousands of commits a second.
// Reports the mean and the slowest frame and the WAL file's size at the end and
// at its largest (sampled every 1000 frames): the journal must stay a few MB
// however fast the frames come.
#include "BenchGame.h"

#include "economy/FactoryMgr.h"
#include "framework/Send.h"
#include "host/AppDriver.h"
#include "host/Services.h"
#include "host/store/SqliteStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr float FAST_DT = 0.05f;
constexpr int FRAMES = 1000000;
constexpr int SAMPLE_EVERY = 1000;

double Megabytes(const std::string &path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? 0.0 : static_cast<double>(size) / (1024.0 * 1024.0);
}

// The save a player with one built factory has: floors 1-10 of factory 1 at level 25.
void Seed(host::KeyValueStore &store) {
    for (int floor = 1; floor <= 10; ++floor) {
        store.SetInt("FLOOR_LEVEL_" + std::to_string(floor) + "_1", 25);
    }
    store.SetString("Gold", "1000000");
}

void BM_FastFramesOnDisk(benchmark::State &state) {
    // Beside the build, so the figures are for the disk the game writes to.
    std::string base = std::string(STACKYARD_BINARY_DIR) + "/bench-wal-XXXXXX";
    std::string dir = mkdtemp(base.data());
    std::string save = dir + "/save.db";
    auto store = host::SqliteStore::Open(save);
    Seed(*store);
    host::SqliteStore *disk = store.get();
    GameApp &app = *bench::StartGame(std::move(store), FAST_DT);
    if (GameStateMgr::Instance().curState != GameState::Main) {
        state.SkipWithError("the game did not reach the main screen");
        return;
    }
    bench::CloseWindowsOverMainScreen();
    // Automatic collection keeps the coin pile small and moves the cash to the wallet.
    auto keepCollecting = [] {
        if (!FactoryMgr::Instance().AutoCollect()) {
            Send::SendMsg(SendType::OpenAutoCollect);
        }
    };
    double largest = 0;
    auto worst = std::chrono::steady_clock::duration::zero();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int frame = 1; frame <= FRAMES; ++frame) {
            keepCollecting();
            auto frameStart = std::chrono::steady_clock::now();
            host::StepFrame(app, FAST_DT);
            worst = std::max(worst, std::chrono::steady_clock::now() - frameStart);
            if (frame % SAMPLE_EVERY == 0) {
                largest = std::max(largest, Megabytes(save + "-wal"));
            }
        }
    }
    std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    state.counters["ns/frame"] = spent.count() / (static_cast<double>(FRAMES) * state.iterations());
    state.counters["worst_us"] = std::chrono::duration<double, std::micro>(worst).count();
    state.counters["wal_MB_end"] = Megabytes(save + "-wal");
    state.counters["wal_MB_max"] = largest;
    state.counters["checkpoints"] = disk->CheckpointsDone();
    state.counters["finished"] = disk->CheckpointsFinished();
    app.Quit();
    host::Services::Get().SetStore(nullptr);
    fs::remove_all(dir);
}
BENCHMARK(BM_FastFramesOnDisk)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
