#include "meta/TipMgr.h"

void TipMgr::Init() {}
void TipMgr::Update() {}
