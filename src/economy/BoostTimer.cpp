/*
 * Compares a stored end time with the clock to get a running flag and the seconds left, so no
 * countdown has to be saved. CountTime does this on loading and then about once a second while the
 * boost runs. When AddTime extends a boost or CountTime finds it over, BoostMgr sums the
 * multipliers again.
 */
#include "economy/BoostTimer.h"

#include "economy/BoostMgr.h"
#include "economy/TimeMath.h"
#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "framework/Send.h"
#include "framework/TimeMgr.h"
#include "host/GameTime.h"
#include "host/Services.h"
#include "refdata/RefBoost.h"

#include <cmath>

namespace {
int64_t Now() { return TimeMgr::GetTimeStamp(true); }
} // namespace

BoostTimer::BoostTimer(BoostType t) : type(t) {
    for (const auto &[key, row] : RefBoost::cacheMap) {
        if (row.BoostType == t) {
            // A damaged cell ("nan") counts as no multiplier rather than poisoning every total.
            multiple = std::isfinite(row.Multiple) ? row.Multiple : 1.0f;
            iconStr = row.IconStr;
            break;
        }
    }
    std::string name = EnumText(t);
    m_totalKey = SaveKeys::BoostTotalTime(name);
    m_lastKey = SaveKeys::BoostLastTime(name);
    m_totalTime = LocalSave::GetInt64(m_totalKey, "0");
    m_lastTime = LocalSave::GetInt64(m_lastKey, "0");
    CountTime();
}

void BoostTimer::SetTotalTime(int64_t value) {
    m_totalTime = value;
    LocalSave::SetInt64(m_totalKey, value);
}

void BoostTimer::SetLastTime(int64_t value) {
    m_lastTime = value;
    LocalSave::SetInt64(m_lastKey, value);
}

void BoostTimer::Update() {
    if (!inUse) {
        return;
    }
    curTime += host::Services::Get().Time().DeltaTime();
    if (curTime >= refreshTime) {
        curTime = 0;
        CountTime();
    }
}

void BoostTimer::CountTime() {
    int64_t now = Now();
    if (now < m_totalTime) {
        inUse = true;
    } else if (inUse) {
        // Cleared before the call, because SetTotalMul counts every timer whose flag is set.
        inUse = false;
        BoostMgr::Instance().SetTotalMul();
    }
    OffestTime = timemath::Sub(m_totalTime, now);
    Send::SendMsg(SendType::BoostTime, {type, OffestTime, multiple});
}

void BoostTimer::AddTime(int64_t addTime) {
    int64_t now = Now();
    // An ended boost restarts from now: with an end of 500 and a clock of 1000, adding 60 gives
    // 1060, not 560. A running one that ends at 1030 just moves to 1090.
    if (now >= m_totalTime) {
        SetTotalTime(now);
        SetLastTime(now);
    }
    SetTotalTime(timemath::Add(m_totalTime, addTime));
    inUse = true;
    BoostMgr::Instance().SetTotalMul();
}

void BoostTimer::QuitGame() { SetLastTime(Now()); }

int64_t BoostTimer::GetChange() const {
    if (m_lastTime != 0 && m_lastTime < m_totalTime) {
        return timemath::Sub(m_totalTime, m_lastTime);
    }
    return 0;
}
