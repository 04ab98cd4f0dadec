// State switches and their error logs.
#include "app/GameStateMgr.h"
#include "app/BattleMgr.h"
#include "framework/WindowHooks.h"
#include "host/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Stands in for the window system by recording what a state switch asks for through the hooks. The
// state and battle managers are singletons that keep their state between cases and tests, while a
// new recorder starts from nothing.
struct Windows {
    std::vector<std::string> opened;
    int closes = 0;
    Windows() {
        // Both callbacks hold this object's address, so it must stay in place until the destructor
        // uninstalls them.
        WindowHooks::Install([this](std::string_view w) { opened.emplace_back(w); },
                             [this](int) { ++closes; });
    }
    ~Windows() { WindowHooks::Uninstall(); }
};
} // namespace

TEST(GameStateMgr, EachStateOpensItsWindows) {
    struct Case {
        GameState state;
        std::vector<std::string> windows;
    };
    // The order matters: neighbours differ, so no same-state error is logged, and None stands just
    // before Main for the final check on preState.
    std::vector<Case> cases = {{GameState::Loading, {"LoadingWindow"}},
                               {GameState::Battle, {"BattleWindow"}},
                               {GameState::GameOver, {"GameOverWindow"}},
                               {GameState::None, {}},
                               {GameState::Main, {"MainWindow", "TopDataWindow"}}};
    for (const auto &c : cases) {
        Windows w;
        host::LogCapture log;
        GameStateMgr::Instance().SwitchState(c.state);
        EXPECT_EQ(w.opened, c.windows) << static_cast<int>(c.state);
        // Every switch makes five close calls, even one that opens no window.
        EXPECT_EQ(w.closes, 5);
        EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
    }
    EXPECT_EQ(GameStateMgr::Instance().preState, GameState::None);
}

TEST(GameStateMgr, SameStateLogsButStillSwitches) {
    Windows w;
    host::LogCapture log;
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "The Same State, Please Check Code"));
    EXPECT_EQ(log.Count(host::LogLevel::Error), 1u);
    EXPECT_EQ(w.opened, (std::vector<std::string>{"LoadingWindow", "LoadingWindow"}));
    // Two switches of five closes each: the repeated one is logged but not cut short.
    EXPECT_EQ(w.closes, 10);
    EXPECT_EQ(GameStateMgr::Instance().preState, GameState::Loading);
}

TEST(GameStateMgr, UndefinedValueLogsItsNumberAndOpensNothing) {
    Windows w;
    host::LogCapture log;
    GameStateMgr::Instance().SwitchState(static_cast<GameState>(7));
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "Undefined:7"));
    EXPECT_TRUE(w.opened.empty());
    EXPECT_EQ(w.closes, 5);
    // The unknown value is still stored as the current state.
    EXPECT_EQ(static_cast<int>(GameStateMgr::Instance().curState), 7);
}

TEST(GameStateMgr, OnlyMainStartsTheSimulation) {
    Windows w;
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    // Loading comes first to show that the simulation waits until Main.
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Wait);
    GameStateMgr::Instance().SwitchState(GameState::Main);
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);
}
