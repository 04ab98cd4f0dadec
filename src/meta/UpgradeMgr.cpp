#include "meta/UpgradeMgr.h"

void UpgradeMgr::Init() {}
