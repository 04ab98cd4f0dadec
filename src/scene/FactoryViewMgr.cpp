#include "scene/FactoryViewMgr.h"

void FactoryViewMgr::Init() {}
void FactoryViewMgr::Update() {}
