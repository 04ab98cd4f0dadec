/*
 * Runs one mission slot, from filling through progress to collection. missionData decides the
 * mode: when set, the table row and MissionMgr's shared counter supply the values; when null, the
 * slot's own stored keys do. CompleteMission empties the slot, pays, and hands it to MissionMgr
 * for a refill. MissionMgr must have built its mission data before a slot is constructed, because
 * the constructor looks the stored id up there.
 */
#include "meta/MissionInfo.h"

#include "economy/CurrencyMgr.h"
#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "framework/Send.h"
#include "meta/MissionData.h"
#include "meta/MissionMgr.h"
#include "refdata/RefMission.h"

#include <climits>
#include <cmath>

namespace {
// Nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4).
double RoundEven(double v) { return std::nearbyint(v); }
} // namespace

MissionInfo::MissionInfo(int index) : m_missionIndex(index) {
    m_dataIdKey = SaveKeys::MissionDataID(index);
    m_curKey = SaveKeys::MissionCur(index);
    m_targetKey = SaveKeys::MissionTarget(index);
    m_rewardKey = SaveKeys::MissionReward(index);
    m_typeKey = SaveKeys::MissionType(index);

    m_dataID = LocalSave::GetInt(m_dataIdKey, 0);
    // A stored id that no longer names a table row reads as a generated mission.
    missionData = MissionMgr::Instance().GetMissionData(m_dataID);
    RefreshData();
}

void MissionInfo::SetData(MissionType type, double target, int reward) {
    // Cleared first: SetCurValue stores the value only for a generated mission, and RefreshData
    // would otherwise load the old scripted row.
    missionData = nullptr;
    SetDataID(0);
    SetMissionType(type);
    SetTargetValue(target);
    SetReward(reward);
    SetCurValue(0);
    RefreshData();
}

void MissionInfo::SetData(MissionData *data) {
    // Set before SetCurValue, so the 0 is not written to the slot's key. RefreshData then replaces
    // it with the shared counter, so progress made before the mission was offered counts.
    missionData = data;
    SetDataID(data->refMission->MissionId);
    SetCurValue(0);
    RefreshData();
}

void MissionInfo::RefreshData() {
    if (missionData == nullptr) {
        ReadSlotKeys();
        return;
    }
    const RefMission *ref = missionData->refMission;
    // Taken from the table at each refresh, so a changed row overrides the values stored with the
    // slot.
    SetTargetValue(ref->Condition);
    SetReward(ref->RewardValue);
    SetMissionType(ref->MissionType);
    SetCurValue(MissionMgr::Instance().GetCounter(ref->MissionType, ref->FactorId));
}

void MissionInfo::ReadSlotKeys() {
    // Fields are assigned directly rather than through the setters, which would write the values
    // just read back to the save.
    m_targetValue = LocalSave::GetDouble(m_targetKey);
    m_reward = LocalSave::GetIntInRange(m_rewardKey, 0, 0, INT_MAX);
    m_missionType = static_cast<MissionType>(LocalSave::GetInt(m_typeKey, 0));
    m_curValue = LocalSave::GetDouble(m_curKey);
}

void MissionInfo::AddValue(double value) {
    if (missionData != nullptr) {
        RefreshData(); // the shared counter was updated already
    } else {
        SetCurValue(m_curValue + value);
    }
}

void MissionInfo::CompleteMission() {
    if (!CanComplete()) {
        return;
    }
    // A target of 0 makes CanComplete false, so a repeated call cannot pay twice, even if the slot
    // finds no new mission.
    SetTargetValue(0);
    // Null frees the type for the refill, which skips types already held by a slot.
    SetMissionType(MissionType::Null);
    if (missionData != nullptr) {
        missionData->Complete();
    }
    missionData = nullptr;
    SetDataID(0);
    // Has to come before SetReward(0), which wipes the amount, and before the refill, which sets
    // the next mission's reward.
    CurrencyMgr::Instance().AddDiamond(m_reward);
    SetReward(0);
    MissionMgr::Instance().MissionComplete(this);
    // Sent after the refill, so listeners find the slot's next mission already in place.
    Send::SendMsg(SendType::MissionComplete, {m_missionIndex});
}

std::string MissionInfo::GetDesc() const {
    if (missionData != nullptr) {
        return missionData->refMission->Desc;
    }
    switch (m_missionType) {
    case MissionType::PlayTime:
        return "Play for {0}m";
    case MissionType::Earn:
        return "Earn {0} cash";
    case MissionType::Spend:
        return "Spend {0} cash";
    default:
        return "";
    }
}

void MissionInfo::SetDataID(int id) {
    m_dataID = id;
    LocalSave::SetInt(m_dataIdKey, id);
}

void MissionInfo::SetCurValue(double value) {
    m_curValue = RoundEven(value);
    // Scripted progress lives in the shared counters, not in the slot.
    if (missionData == nullptr) {
        LocalSave::SetDouble(m_curKey, m_curValue);
    }
}

void MissionInfo::SetTargetValue(double value) {
    m_targetValue = RoundEven(value);
    LocalSave::SetDouble(m_targetKey, m_targetValue);
}

void MissionInfo::SetReward(int reward) {
    m_reward = reward;
    LocalSave::SetInt(m_rewardKey, reward);
}

void MissionInfo::SetMissionType(MissionType type) {
    m_missionType = type;
    LocalSave::SetInt(m_typeKey, static_cast<int>(type));
}
