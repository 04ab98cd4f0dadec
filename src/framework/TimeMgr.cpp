#include "framework/TimeMgr.h"

void TimeMgr::Init() {}
void TimeMgr::Update() {}
