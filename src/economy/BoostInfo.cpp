#include "economy/BoostInfo.h"

#include "economy/BoostMgr.h"
#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "framework/Send.h"
#include "host/Log.h"
#include "refdata/RefBoost.h"

#include <climits>

BoostInfo::BoostInfo(const RefBoost *row) : refBoost(row), index(row->Index) {
    m_boostBackpack = LocalSave::GetIntInRange(SaveKeys::BoostBackpack(index), 0, 0, INT_MAX);
}

void BoostInfo::SetBoostBackpack(int value) {
    m_boostBackpack = value;
    LocalSave::SetInt(SaveKeys::BoostBackpack(index), value);
    Send::SendMsg(SendType::BoostBackpackChange);
}

void BoostInfo::Use(int count) {
    // A negative count would add items and shorten the boost.
    if (count < 0 || count > m_boostBackpack) {
        host::Log::Error("Not much boost_" + std::to_string(index));
        return;
    }
    SetBoostBackpack(m_boostBackpack - count);
    BoostMgr::Instance().AddTime(refBoost->BoostType, static_cast<int64_t>(refBoost->Time) * count);
}

void BoostInfo::Add(bool) {
    // A damaged save may hold the largest count already; it stays there rather than wrap.
    SetBoostBackpack(m_boostBackpack < INT_MAX ? m_boostBackpack + 1 : m_boostBackpack);
}
