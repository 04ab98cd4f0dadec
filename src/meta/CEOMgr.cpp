#include "meta/CEOMgr.h"

void CEOMgr::Init() {}
