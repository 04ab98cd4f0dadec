#pragma once
// The three mission slots: the scripted story missions first (each once, in
// table order), then generated play-time, earn and spend missions scaled to the
// income. Progress arrives as MissionValueAdd; scripted missions read shared
// stored counters ("UnlockFactory", "ReachFloorAny", "ReachFloor_3", ...).
#include "framework/MsgArgs.h"
#include "framework/Singleton.h"
#include "framework/SubscriptionSet.h"
#include "meta/MissionData.h"
#include "meta/MissionInfo.h"

#include <memory>
#include <string>
#include <vector>

class MissionMgr : public Singleton<MissionMgr> {
public:
    // Lifecycle
    void Init();
    void Clear();
    void InitMsg();
    void ClearMsg();

    // Slots and scripted missions
    int CompleteCount() const { return m_completeCount; }
    const std::vector<std::unique_ptr<MissionInfo>> &CurMissionList() const { return m_curMissionList; }
    MissionInfo *GetMissionInfo(int index) const;
    MissionData *GetMissionData(int missionID) const;
    const std::vector<std::unique_ptr<MissionData>> &MissionDataList() const { return missionDataList; }

    // Filling, refilling and the collectable count
    void SetMissionInfo(MissionInfo *info);
    void MissionComplete(MissionInfo *info);
    void RefreshMissionTip();

    // The shared progress counter of a type (and factory, when not 0), stored
    // under the type's name: part of the save format.
    double GetCounter(MissionType type, int factoryId) const;

    static constexpr int maxSelectMission = 3;

private:
    void InitList();
    void OnMissionValueAdd(const MsgArgs &args);
    static std::string CounterKey(MissionType type, int factoryId);

    int m_completeCount = 0;
    std::vector<std::unique_ptr<MissionInfo>> m_curMissionList;
    std::vector<std::unique_ptr<MissionData>> missionDataList;
    const std::vector<MissionType> randomTypeList{MissionType::PlayTime, MissionType::Earn,
                                                  MissionType::Spend};
    SubscriptionSet subscriptions;
};
