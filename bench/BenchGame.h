#pragma once
// The running game for the benchmarks that play it headless: started once per
// process on a fake wall clock and the given store and stepped into the main
// screen; and the shown factory's ten floors bought up to level 25.
#include "app/GameApp.h"
#include "app/GameStateMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "host/AppDriver.h"
#include "host/AssetRoot.h"
#include "host/KeyValueStore.h"
#include "host/Log.h"
#include "host/Services.h"
#include "host/WallClock.h"
#include "ui/WindowMgr.h"

#include <memory>
#include <string>
#include <vector>

namespace bench {

inline GameApp *StartGame(std::unique_ptr<host::KeyValueStore> store, float frame) {
    host::Log::SetLevel(host::LogLevel::Error);
    host::SetAssetRoot(STACKYARD_BINARY_DIR "/assets");
    host::Services::Get().SetClock(std::make_unique<host::FakeWallClock>());
    host::Services::Get().SetStore(std::move(store));
    auto *app = new GameApp;
    app->Start();
    for (int i = 0; i < 60 && GameStateMgr::Instance().curState != GameState::Main; ++i) {
        host::StepFrame(*app, frame);
    }
    return app;
}

// Every floor of the shown factory built (no construction wait) and levelled to 25; the wallet left empty.
inline void BuildShownFactory() {
    CurrencyMgr::Instance().SetGold(1e30);
    for (const auto &floor : FactoryMgr::Instance().GetCurrentFactory()->FloorDic()) {
        floor->TryUnlock(true, false);
        while (floor->Level() < 25 && floor->TryUpgrade()) {
        }
    }
    CurrencyMgr::Instance().SetGold(0);
}

// Closes what opened over the main screen (the new-floor window of each floor's reveal), as a player would.
inline void CloseWindowsOverMainScreen() {
    std::vector<std::string> open = WindowMgr::Instance().OpenList();
    for (const std::string &name : open) {
        if (name != "MainWindow" && name != "TopDataWindow") {
            WindowMgr::Instance().CloseWindow(name);
        }
    }
}

} // namespace bench
