/*
 * Owns the item slots and the timers, sums the running multipliers and paces the flying offer.
 * Using an item leads from its slot through AddTime to the timer of its type, which moves its end
 * and calls back into SetTotalMul; a timer that runs out calls it too. Until Init has filled the
 * lists, the lookups return null.
 */
#include "economy/BoostMgr.h"

#include "economy/TimeMath.h"
#include "framework/Send.h"
#include "host/GameTime.h"
#include "host/Services.h"
#include "refdata/RefBoost.h"

#include <algorithm>
#include <cstdio>

void BoostMgr::Init() {
    infoList.clear();
    timerList.clear();
    for (const auto &[key, row] : RefBoost::cacheMap) {
        // The slot keeps this pointer, so the rows must stay in place as long as the slots live.
        infoList.push_back(std::make_unique<BoostInfo>(&row));
    }
    for (const EnumMember &m : EnumInfo<BoostType>::MEMBERS) {
        timerList.push_back(std::make_unique<BoostTimer>(static_cast<BoostType>(m.value)));
    }
    // Timers still running from the save have only set their flags so far; they are summed here,
    // once all are in the list.
    SetTotalMul();
    InitMsg();
    Send::SendMsg(SendType::OnBoostOn, {false});
}

void BoostMgr::InitMsg() {
    static constexpr MsgHandler<BoostMgr> handlers[] = {
        {SendType::SaveGame, &BoostMgr::OnSaveGame},
        {SendType::HideFlyReward, &BoostMgr::OnHideFlyReward},
    };
    subscriptions.Register(this, handlers);
}

void BoostMgr::ClearMsg() { subscriptions.Clear(); }

void BoostMgr::Update() {
    for (auto &timer : timerList) {
        timer->Update();
    }
    UpdateFlyTime();
}

void BoostMgr::UpdateFlyTime() {
    if (m_isShowFly) {
        return;
    }
    curShowFlyTime += host::Services::Get().Time().DeltaTime();
    if (curShowFlyTime >= MAX_SHOW_FLY_TIME) {
        // Stops the count until HideFlyReward clears the flag, so the next 60 seconds start when
        // the offer goes away.
        m_isShowFly = true;
        curShowFlyTime = 0;
        Send::SendMsg(SendType::ShowFlyReward);
    }
}

void BoostMgr::SetTotalMul() {
    float sum = 0;
    for (auto &timer : timerList) {
        if (timer->inUse) {
            sum += timer->multiple;
        }
    }
    if (sum == 0) {
        sum = 1;
    }
    // The total starts at 0, which the sum can no longer be here, so the first call sends both
    // messages; later ones send only on a change.
    if (m_totalMul != sum) {
        m_totalMul = sum;
        Send::SendMsg(SendType::TotalBoostMulChange);
        Send::SendMsg(SendType::OnBoostOn, {m_totalMul != 1.0f});
    }
}

std::optional<std::string> BoostMgr::GetBoostMulDes() const {
    if (!(m_totalMul > 1)) {
        return std::nullopt;
    }
    char buf[64];
    // %g drops trailing zeros: 7 gives "x7" and 2.5 gives "x2.5".
    std::snprintf(buf, sizeof buf, "x%g", static_cast<double>(m_totalMul));
    return std::string(buf);
}

void BoostMgr::AddTime(BoostType type, int64_t seconds) {
    if (BoostTimer *timer = GetTimer(type)) {
        timer->AddTime(seconds);
    }
}

void BoostMgr::AddBoost(int index, bool use, bool) {
    BoostInfo *info = GetInfo(index);
    if (!info) {
        return;
    }
    // Added first because Use refuses more than the slot holds.
    info->Add(false);
    if (use) {
        info->Use(1);
    }
}

BoostInfo *BoostMgr::GetInfo(int index) const {
    for (const auto &info : infoList) {
        if (info->index == index) {
            return info.get();
        }
    }
    return nullptr;
}

BoostTimer *BoostMgr::GetTimer(BoostType type) const {
    for (const auto &timer : timerList) {
        if (timer->type == type) {
            return timer.get();
        }
    }
    return nullptr;
}

std::vector<std::pair<float, int64_t>> BoostMgr::GetUseTimeDic() const {
    std::vector<std::pair<float, int64_t>> dic;
    for (const auto &timer : timerList) {
        // With an end of 1000 and a last save at 940, 60 seconds were left.
        int64_t left = timemath::Sub(timer->TotalTime(), timer->LastTime());
        if (timer->LastTime() != 0 && left >= 1) {
            dic.emplace_back(timer->multiple, left);
        }
    }
    std::stable_sort(dic.begin(), dic.end(),
                     [](const auto &a, const auto &b) { return a.second < b.second; });
    return dic;
}

void BoostMgr::QuitGame() {
    for (auto &timer : timerList) {
        timer->QuitGame();
    }
}

void BoostMgr::OnSaveGame(const MsgArgs &) { QuitGame(); }

void BoostMgr::OnHideFlyReward(const MsgArgs &) { m_isShowFly = false; }
