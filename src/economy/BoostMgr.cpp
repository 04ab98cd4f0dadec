#include "economy/BoostMgr.h"

void BoostMgr::Init() {}
void BoostMgr::Update() {}
