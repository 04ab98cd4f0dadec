#pragma once
// BattleMgr: whether the simulation runs. Wait until start-up reaches the main
// screen, then Game for the rest of the process.
#include "framework/Singleton.h"

enum class BattleState { Wait = 0, Game = 1, Pause = 2, WaitRevive = 3, GameOver = 4 };

class BattleMgr : public Singleton<BattleMgr> {
public:
    // Lifecycle (nothing to do)
    void Init() {}
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}

    // Computes the offline earnings, then lets the simulation run.
    void StartBattle();

    BattleState state = BattleState::Wait;
};
