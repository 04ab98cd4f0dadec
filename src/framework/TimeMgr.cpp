/*
 * Counts whole minutes of play while the income source reports something other than zero, and
 * reads the wall clock as an epoch stamp. Init must load the stored count before Update adds to
 * it. Each full minute goes through SetCountMinute, which saves it at once, and is then announced
 * to the missions.
 */
#include "framework/TimeMgr.h"

#include "framework/LocalSave.h"
#include "framework/MissionType.h"
#include "framework/Rounding.h"
#include "framework/SaveKeys.h"
#include "framework/Send.h"
#include "host/GameTime.h"
#include "host/Services.h"
#include "host/WallClock.h"
#include <climits>

void TimeMgr::Init() { m_countMinute = LocalSave::GetIntInRange(SaveKeys::COUNT_MINUTE, 0, 0, INT_MAX); }

void TimeMgr::Clear() {}

void TimeMgr::SetCountMinute(int32_t value) {
    m_countMinute = value;
    LocalSave::SetInt(SaveKeys::COUNT_MINUTE, m_countMinute);
}

void TimeMgr::Update() {
    // Time counts only once the first floor produces.
    if (!m_incomeSource || m_incomeSource() == 0) {
        return;
    }
    // The early return above leaves countTime as it is, so a part-minute survives a pause in
    // income.
    countTime += host::Services::Get().Time().DeltaTime();
    if (countTime >= 60) {
        countTime = 0; // a long stall counts one minute, not several
        SetCountMinute(m_countMinute + 1);
        Send::SendMsg(SendType::MissionValueAdd, {MissionType::PlayTime, 1.0, 0});
    }
}

int64_t TimeMgr::GetTimeStamp(bool bflag) {
    double seconds = host::Services::Get().Clock().NowSecondsExact();
    return static_cast<int64_t>(RoundHalfEven(bflag ? seconds : seconds * 1000.0));
}
