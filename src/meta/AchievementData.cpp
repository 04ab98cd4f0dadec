/*
 * Counts progress towards one goal and keeps the count and state in local storage. AddValue raises
 * the count only while the state is Doing, and Complete claims the reward once the goal is
 * reached. The owning info must outlive this object, since claiming calls back into it.
 */
#include "meta/AchievementData.h"

#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "framework/Send.h"
#include "meta/AchievementInfo.h"
#include "refdata/RefAchievement.h"

#include <algorithm>
#include <cstdint>

AchievementData::AchievementData(AchievementInfo *info, const RefAchievement *ref)
    : achInfo(info), refAchievement(ref), m_curKey(SaveKeys::AchievementCurValue(ref->Index)),
      m_stateKey(SaveKeys::AchievementState(ref->Index)) {
    m_curValue = LocalSave::GetIntInRange(m_curKey, 0, 0, INT32_MAX);
    m_state = static_cast<AchievementState>(LocalSave::GetIntInRange(
        m_stateKey, static_cast<int>(AchievementState::Doing), static_cast<int>(AchievementState::Doing),
        static_cast<int>(AchievementState::Complete)));
}

void AchievementData::AddValue(AchievementType type, int productID, int value) {
    // A ProductID of 0 in the record accepts any product.
    if (refAchievement->AchievementType != type ||
        (refAchievement->ProductID != productID && refAchievement->ProductID != 0)) {
        return;
    }
    int goal = GetCondition();
    if (m_state != AchievementState::Doing || m_curValue >= goal) {
        return;
    }
    // Held at the int32 end: a count never wraps round to negative.
    m_curValue = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(m_curValue) + value, INT32_MAX));
    m_dirty = true;
    // With goal 10 and count 8, adding 5 stores 13 and sends the message. Later calls return at
    // the check above, so it is not repeated.
    if (m_curValue >= goal) {
        Send::SendMsg(SendType::AchievementCanComplete);
    }
}

bool AchievementData::CanComplete() const {
    return m_state == AchievementState::Doing && m_curValue >= GetCondition();
}

void AchievementData::Complete() {
    if (!CanComplete()) {
        return;
    }
    // Set before CheckProfit, which sums only achievements already in the Complete state.
    SetState(AchievementState::Complete);
    achInfo->CheckProfit();
}

void AchievementData::Skip() {
    if (m_state == AchievementState::Doing) {
        SetState(AchievementState::Skip);
    }
}

int AchievementData::GetCondition() const {
    float goal = refAchievement->Difficulty * static_cast<float>(refAchievement->Condition);
    // Out-of-range goals are held at the int32 ends instead of overflowing.
    if (!(goal > static_cast<float>(INT32_MIN))) {
        return goal != goal ? 0 : INT32_MIN;
    }
    // As a float, INT32_MAX rounds up to 2147483648, so equality must be caught before the cast.
    if (goal >= static_cast<float>(INT32_MAX)) {
        return INT32_MAX;
    }
    return static_cast<int>(goal);
}

float AchievementData::GetProgress() const {
    // May exceed 1, because the last addition can overshoot: 13 of 10 gives 1.3.
    int goal = GetCondition();
    // A goal of 0 is reached at once.
    return goal <= 0 ? 1.0f : static_cast<float>(m_curValue) / static_cast<float>(goal);
}

void AchievementData::SetCurValue(int value) {
    m_curValue = value;
    m_dirty = false;
    LocalSave::SetInt(m_curKey, value);
}

void AchievementData::SetState(AchievementState state) {
    m_state = state;
    LocalSave::SetInt(m_stateKey, static_cast<int>(state));
}

void AchievementData::SaveData() {
    if (m_dirty) {
        SetCurValue(m_curValue);
    }
}
