#pragma once
// The state of one scripted mission of the story: Idle until placed in a
// slot, Doing while on offer, Complete once collected (never offered again).
#include "meta/MetaEnums.h"

#include <string>

class RefMission;

class MissionData {
public:
    explicit MissionData(const RefMission *ref);

    MissionState GetMissionState() const { return m_missionState; }
    // Stores the state at once.
    void SetMissionState(MissionState state);
    void Complete() { SetMissionState(MissionState::Complete); }

    const RefMission *refMission;

private:
    std::string m_key;
    MissionState m_missionState = MissionState::Idle;
};
