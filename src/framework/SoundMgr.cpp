#include "framework/SoundMgr.h"

void SoundMgr::Init() {}
