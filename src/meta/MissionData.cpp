/*
 * Keeps one scripted mission's state in memory and in the save together, so a collected mission
 * stays collected after a restart.
 */
#include "meta/MissionData.h"

#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "refdata/RefMission.h"

MissionData::MissionData(const RefMission *ref)
    : refMission(ref), m_key(SaveKeys::MissionState(ref->MissionId)) {
    // The bounds keep the cast within the declared states.
    m_missionState = static_cast<MissionState>(LocalSave::GetIntInRange(
        m_key, 0, static_cast<int>(MissionState::Idle), static_cast<int>(MissionState::Complete)));
}

void MissionData::SetMissionState(MissionState state) {
    m_missionState = state;
    LocalSave::SetInt(m_key, static_cast<int>(state));
}
