#include "meta/RateMgr.h"

void RateMgr::Init() {}
