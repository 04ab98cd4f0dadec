#include "economy/OfflineMgr.h"

void OfflineMgr::Init() {}
void OfflineMgr::OnPause(bool) {}
