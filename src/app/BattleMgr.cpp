/*
 * Ends the pause before setting the state Launch::Update waits for.
 */
#include "app/BattleMgr.h"

#include "economy/OfflineMgr.h"

void BattleMgr::StartBattle() {
    OfflineMgr::Instance().OnPause(false);
    state = BattleState::Game;
}
