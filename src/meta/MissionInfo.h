#pragma once
// One of the three mission slots. A slot holds a scripted mission (its
// progress is a shared counter) or a generated one (its own stored value).
// Values are rounded to whole numbers, halves to even, when written.
#include "meta/MetaEnums.h"
#include "refdata/RefEnums.h"

#include <string>

class MissionData;

class MissionInfo {
public:
    explicit MissionInfo(int index);

    // Filling the slot
    void SetData(MissionType type, double target, int reward); // generated
    void SetData(MissionData *data);                           // scripted
    // Re-reads target, reward, type and current value.
    void RefreshData();

    // Progress and collection
    void AddValue(double value);
    bool CanComplete() const { return m_targetValue > 0 && m_curValue >= m_targetValue; }
    void CompleteMission();
    // The description format; generated kinds take the target as {0}.
    std::string GetDesc() const;

    // Slot fields (setters store at once)
    int MissionIndex() const { return m_missionIndex; }
    int DataID() const { return m_dataID; }
    void SetDataID(int id);
    double CurValue() const { return m_curValue; }
    void SetCurValue(double value);
    double TargetValue() const { return m_targetValue; }
    void SetTargetValue(double value);
    int Reward() const { return m_reward; }
    void SetReward(int reward);
    MissionType GetMissionType() const { return m_missionType; }
    void SetMissionType(MissionType type);

    MissionData *missionData = nullptr;

private:
    void ReadSlotKeys();

    int m_missionIndex;
    int m_dataID = 0;
    double m_curValue = 0;
    double m_targetValue = 0;
    int m_reward = 0;
    MissionType m_missionType = MissionType::Null;
    // Keys built once: progress arrives with every cash change.
    std::string m_dataIdKey, m_curKey, m_targetKey, m_rewardKey, m_typeKey;
};
