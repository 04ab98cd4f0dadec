// The windowed game on SDL's offscreen video driver: closing runs the quit path once.
#include "app/GameApp.h"
#include "app/GameStateMgr.h"
#include "framework/CoDelegator.h"
#include "framework/Send.h"
#include "host/Routine.h"
#include "host/sdl/SdlDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
host::Routine CloseAfter(host::SdlDriver &driver, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await host::NextFrame();
    }
    driver.PostQuit();
}
} // namespace

TEST(WindowedGame, ClosingTheWindowSavesOnceAndEnds) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    int saves = 0;
    Send::RegisterMsg(SendType::SaveGame, BroadcastCallBack(&saves, 0, [&](const MsgArgs &) { ++saves; }));
    GameApp app;
    host::SdlDriver driver;
    CoDelegator::Coroutine(CloseAfter(driver, 5));
    host::DriverOptions options;
    options.fixedDt = 0.016f; // no frame limit: only the close ends the run
    EXPECT_EQ(driver.Run(app, options), 0);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
}
