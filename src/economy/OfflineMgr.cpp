/*
 * Measures an absence as the gap between a stored epoch second and now. OnPause stamps that second
 * on leaving and, on return, turns it into a capped count that is sent to listeners. The count and
 * reward functions only read state, so they can be called repeatedly.
 */
#include "economy/OfflineMgr.h"

#include "economy/BoostMgr.h"
#include "economy/EconomyBonuses.h"
#include "economy/PeriodicSave.h"
#include "economy/TimeMath.h"
#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "framework/Send.h"
#include "framework/TimeMgr.h"
#include "framework/WindowHooks.h"
#include "host/Log.h"

#include <algorithm>
#include <cstdint>

namespace {
int64_t Now() { return TimeMgr::GetTimeStamp(true); }
} // namespace

void OfflineMgr::Init() {
    m_offlineDate = LocalSave::GetInt64InRange(SaveKeys::OFFLINE_DATE, 0, INT64_MAX);
    hasInit = true;
    // A kill writes no leave time: keep the stored one close behind the present
    // while the player plays, so the next start pays only the time really away.
    PeriodicSave::Instance().Add(this, [] { OfflineMgr::Instance().SavePlayTime(); });
}

void OfflineMgr::SavePlayTime() {
    if (!away) {
        SetOfflineDate(Now());
    }
}

void OfflineMgr::SetOfflineDate(int64_t value) {
    m_offlineDate = value;
    LocalSave::SetInt64(SaveKeys::OFFLINE_DATE, value);
}

int64_t OfflineMgr::CountOffTime() const {
    // A stored 0 means no departure is known and counts as no absence.
    int64_t a = m_offlineDate == 0 ? 0 : timemath::Sub(Now(), m_offlineDate);
    // The skill value is in minutes: 2 raises the default cap of 300 to 420 seconds.
    float capSeconds = static_cast<float>(maxOffTime) + EconomyBonuses::CEO(CEOSkillType::AwayTime) * 60;
    int64_t cap = static_cast<int64_t>(capSeconds);
    return std::min(a, cap);
}

void OfflineMgr::OnPause(bool pause) {
    // Before Init the stored date is not loaded yet, and stamping now would overwrite it.
    if (!hasInit) {
        return;
    }
    away = pause;
    if (pause) {
        SetOfflineDate(Now());
        return;
    }
    // Count before restamping, or the absence would come out as 0.
    int64_t off = CountOffTime();
    host::Log::Info("OffTime :" + std::to_string(off));
    SetOfflineDate(Now());
    m_lastOffTime = off;
    Send::SendMsg(SendType::OfflineTimeGain, {off});
    if (off >= showWindowTime) {
        WindowHooks::OpenWindow(OFFLINE_WINDOW);
    }
}

float OfflineMgr::GetOffTimeRewardMul() const {
    return rewardMul * (EconomyBonuses::CEO(CEOSkillType::AwayProfit) + 1.0f);
}

// Entries are consumed as consecutive stretches, each paid at the sum of its own and all later
// multipliers; what remains pays plain income. With income 10, time 100 and entries (2, 30), (3,
// 50): 5*10*30 + 3*10*50 + 20*10 = 3200.
double OfflineMgr::CountBoostReward(double income, int64_t time) const {
    std::vector<std::pair<float, int64_t>> dic = BoostMgr::Instance().GetUseTimeDic();
    if (dic.empty()) {
        return static_cast<double>(time) * income;
    }
    double total = 0;
    int64_t rest = time;
    size_t first = 0;
    while (first < dic.size()) {
        int64_t s = dic[first].second;
        int64_t left = static_cast<int64_t>(std::max(0.0f, static_cast<float>(rest - s)));
        float k = 0;
        for (size_t i = first; i < dic.size(); ++i) {
            k += dic[i].first;
        }
        if (left < 1) {
            return total + static_cast<double>(k) * income * static_cast<double>(rest);
        }
        total += static_cast<double>(k) * income * static_cast<double>(s);
        ++first;
        rest = left;
    }
    if (rest >= 1) {
        total += static_cast<double>(rest) * income;
    }
    return total;
}
