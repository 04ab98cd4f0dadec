#pragma once
// GameStateMgr: which set of screens is shown. Start-up switches to Loading,
// then to Main, where the game stays.
#include "framework/Singleton.h"

enum class GameState { None = 0, Loading = 1, Main = 2, Battle = 3, GameOver = 4 };

class GameStateMgr : public Singleton<GameStateMgr> {
public:
    // Lifecycle (nothing to do)
    void Init() {}
    void Clear() {}

    // Closes every window group, then opens the windows of the new state.
    void SwitchState(GameState state);

    GameState curState = GameState::None;
    GameState preState = GameState::None;
};
