// One headless frame of the running game on the main screen (all managers, the scene).
#include "app/GameApp.h"
#include "app/GameStateMgr.h"
#include "host/AppDriver.h"
#include "host/AssetRoot.h"

#include <benchmark/benchmark.h>

namespace {

void BM_HeadlessMainFrame(benchmark::State &state) {
    static GameApp app; // the game lives for the whole process, as in a real run
    static bool started = false;
    if (!started) {
        started = true;
        host::SetAssetRoot(STACKYARD_BINARY_DIR "/assets");
        app.Start();
        for (int i = 0; i < 10 && GameStateMgr::Instance().curState != GameState::Main; ++i) {
            host::StepFrame(app, 0.016f);
        }
    }
    if (GameStateMgr::Instance().curState != GameState::Main) {
        state.SkipWithError("the game did not reach the main screen");
        return;
    }
    for (auto _ : state) {
        host::StepFrame(app, 0.016f);
    }
}
BENCHMARK(BM_HeadlessMainFrame)->Unit(benchmark::kMicrosecond);

} // namespace
