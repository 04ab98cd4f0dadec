#pragma once
// One achievement: produce a number of items of a product in its world.
// The count changes in memory and is stored by SaveData (on SaveGame and by
// the periodic save); the state is stored at once.
#include "meta/MetaEnums.h"
#include "refdata/RefEnums.h"

#include <string>

class AchievementInfo;
class RefAchievement;

class AchievementData {
public:
    AchievementData(AchievementInfo *info, const RefAchievement *ref);

    // Counting and claiming
    void AddValue(AchievementType type, int productID, int value);
    bool CanComplete() const;
    void Complete();
    void Skip();

    // Goal: Difficulty x Condition, truncated.
    int GetCondition() const;
    float GetProgress() const;

    // Progress (assigning stores it) and state (stored at once)
    int CurValue() const { return m_curValue; }
    void SetCurValue(int value);
    AchievementState State() const { return m_state; }
    void SetState(AchievementState state);
    // Writes the count when it changed since the last write.
    void SaveData();

    AchievementInfo *achInfo;
    const RefAchievement *refAchievement;

private:
    std::string m_curKey, m_stateKey;
    int m_curValue = 0;
    AchievementState m_state = AchievementState::Doing;
    bool m_dirty = false;
};
