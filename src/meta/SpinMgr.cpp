#include "meta/SpinMgr.h"

void SpinMgr::Init() {}
