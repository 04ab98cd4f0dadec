#include "framework/SettingsMgr.h"

void SettingsMgr::Init() {}
