/*
 * Times the two kinds of gift tip and announces them with ShowTip. m_Update runs one timer per
 * kind while there is room for another tip, and each due timer triggers its own roll. Both rolls
 * raise the shared count, which in turn decides whether the timers run.
 */
#include "meta/TipGift.h"

#include "framework/Send.h"
#include "host/Random.h"
#include "host/Services.h"
#include "meta/TipGiftInfo.h"
#include "meta/UpgradeMgr.h"
#include "refdata/RefTipGift.h"

void TipGift::InitDic() {
    infoList.clear();
    for (const auto &[key, rec] : RefTipGift::cacheMap) {
        const RefTipGift *ref = &rec;
        infoList.push_back(std::make_unique<TipGiftInfo>(this, ref));
    }
    goldTime = baseGoldTime;
    // The extra 10 s apply once: m_Update sets giftTime back to the base when the first gift falls
    // due.
    giftTime = baseGiftTime + 10;
}

void TipGift::m_Update(float deltaTime) {
    if (curShowCount < maxShowCount) {
        curTime += deltaTime;
        if (curTime >= giftTime) {
            curTime = 0;
            giftTime = baseGiftTime;
            RandomTip();
        }
        curGoldTime += deltaTime;
        if (curGoldTime >= goldTime) {
            curGoldTime = 0;
            RandomGold();
        }
    }
    for (const auto &tip : infoList) {
        tip->m_Update(deltaTime);
    }
}

void TipGift::RandomTip() {
    // The flag is cleared only after a tip was found, so a roll that announces nothing leaves the
    // next one certain to be cash.
    float p = firstGift ? 1.0f : 0.5f;
    float r = host::Services::Get().Rng().Value();
    TipGiftInfo *tip = FirstOfKind(static_cast<int>(r <= p ? TipGiftType::Cash : TipGiftType::None));
    if (tip == nullptr) {
        return;
    }
    firstGift = false;
    ChangeShowCount(1);
    Send::SendMsg(SendType::ShowTip, {static_cast<TipInfo *>(tip)});
}

void TipGift::RandomGold() {
    // A research total of 0.2 takes 10 s off, giving 170 s. It is read at each roll, so new
    // research affects the interval after next roll, not the running one.
    goldTime = baseGoldTime - UpgradeMgr::Instance().GetProfit(ProfitType::GoldProduct) / 0.02f;
    TipGiftInfo *tip = FirstOfKind(static_cast<int>(TipGiftType::GoldProduct));
    if (tip == nullptr) {
        return;
    }
    ChangeShowCount(1);
    Send::SendMsg(SendType::ShowTip, {static_cast<TipInfo *>(tip)});
}

void TipGift::ChangeShowCount(int count) {
    TipGroup::ChangeShowCount(count);
    // Restarting both timers at the limit keeps a nearly due tip from appearing the moment another
    // one closes.
    if (curShowCount >= maxShowCount) {
        curGoldTime = 0;
        curTime = 0;
    }
}

TipGiftInfo *TipGift::FirstOfKind(int giftType) const {
    for (const auto &tip : infoList) {
        auto *gift = static_cast<TipGiftInfo *>(tip.get());
        if (static_cast<int>(gift->refTipGift->TipGiftType) == giftType) {
            return gift;
        }
    }
    return nullptr;
}
