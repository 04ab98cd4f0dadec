#include "economy/FactoryMgr.h"

#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"

void FactoryMgr::Init() {}
void FactoryMgr::Update() {}

void FactoryMgr::SetCurWorldID(int worldID) {
    m_curWorldID = worldID;
    LocalSave::SetInt(SaveKeys::CUR_WORLD_ID_KEY, worldID);
}
