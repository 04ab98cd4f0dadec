#include "meta/MissionMgr.h"

void MissionMgr::Init() {}
