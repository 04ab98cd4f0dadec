#include "economy/BoostMgr.h"

void BoostMgr::Init() {}
void BoostMgr::Update() {}
void BoostMgr::AddBoost(int, bool, bool) {}
