#include "economy/CurrencyMgr.h"

void CurrencyMgr::Init() {}
