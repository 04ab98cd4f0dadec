#include "economy/FactoryMgr.h"

void FactoryMgr::Init() {}
void FactoryMgr::Update() {}
