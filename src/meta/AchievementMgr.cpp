#include "meta/AchievementMgr.h"

void AchievementMgr::Init() {}
