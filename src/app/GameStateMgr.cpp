/*
 * Swaps the visible screens when the game changes state. SwitchState records the old and new state
 * before touching windows, so code run by the hooks already sees the new one. Entering Main also
 * starts the simulation.
 */
#include "app/GameStateMgr.h"

#include "app/BattleMgr.h"
#include "app/SaveRestoreNotice.h"
#include "framework/WindowHooks.h"
#include "host/Log.h"

#include <string>

namespace {
// One window group per game state value.
constexpr int GAME_STATE_COUNT = 5;
} // namespace

void GameStateMgr::SwitchState(GameState state) {
    // Only logged: the windows are still closed and reopened, and preState ends up equal to
    // curState.
    if (state == curState) {
        host::Log::Error("The Same State, Please Check Code");
    }
    preState = curState;
    curState = state;
    // Groups 0 to 4 match None to GameOver; a state added to the enum needs the count raised too.
    for (int group = 0; group < GAME_STATE_COUNT; ++group) {
        WindowHooks::CloseGroupWindow(group);
    }
    switch (state) {
    case GameState::None:
        break;
    case GameState::Loading:
        WindowHooks::OpenWindow("LoadingWindow");
        break;
    case GameState::Main:
        WindowHooks::OpenWindow("MainWindow");
        WindowHooks::OpenWindow("TopDataWindow");
        BattleMgr::Instance().StartBattle();
        SaveRestoreNotice::Instance().ShowPending();
        break;
    case GameState::Battle:
        WindowHooks::OpenWindow("BattleWindow");
        break;
    case GameState::GameOver:
        WindowHooks::OpenWindow("GameOverWindow");
        break;
    default:
        host::Log::Error("Undefined:" + std::to_string(static_cast<int>(state)));
        break;
    }
}
