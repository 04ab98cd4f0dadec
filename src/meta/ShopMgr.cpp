#include "meta/ShopMgr.h"

void ShopMgr::Init() {}
