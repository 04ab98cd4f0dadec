/*
 * Carries a guide tip through its cycle: cooldown, usable, announced, then cooldown again once its
 * window closes. The group ticks the cooldown and asks CheckCanUse before offering the guide, so a
 * usable guide can still wait until its screen has something to do.
 */
#include "meta/TipGuideInfo.h"

#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "framework/Send.h"
#include "meta/TipGuide.h"
#include "meta/UpgradeMgr.h"
#include "refdata/RefTipGuide.h"

TipGuideInfo::TipGuideInfo(TipGuide *group, const RefTipGuide *ref)
    : TipInfo(TipType::Guide), tipGuide(group), refTipGuide(ref), curTime(ref->Time) {
    canUse = false;
}

void TipGuideInfo::Use() {
    // The cooldown has run down to 0 by now, so m_Update leaves the guide unusable until Recycle
    // starts a new one.
    canUse = false;
    tipGuide->ChangeShowCount(1);
    Send::SendMsg(SendType::ShowTip, {static_cast<TipInfo *>(this)});
}

void TipGuideInfo::Recycle() {
    // canUse stays false here; only m_Update sets it, after the full Time has passed again.
    curTime = refTipGuide->Time;
    tipGuide->ChangeShowCount(-1);
}

void TipGuideInfo::m_Update(float deltaTime) {
    // A cooldown of 0 never starts, so such a guide is never offered.
    if (canUse || curTime <= 0) {
        return;
    }
    curTime -= deltaTime;
    if (curTime <= 0) {
        canUse = true;
        curTime = 0;
    }
}

std::string TipGuideInfo::GetIconStr(bool isBtnIcon, int) const {
    return isBtnIcon ? "tip!03" : refTipGuide->IconStr;
}

bool TipGuideInfo::CheckCanUse() const {
    switch (refTipGuide->TipGuideType) {
    case TipGuideType::Upgrade: {
        FactoryInfo *factory = FactoryMgr::Instance().GetCurrentFactory();
        // Without a current factory there is nothing to upgrade, so the guide is held back.
        return factory != nullptr && factory->GetCanUpgradeCount() > 0;
    }
    case TipGuideType::Research:
        return UpgradeMgr::Instance().GetCanUpgradeCount() > 0;
    case TipGuideType::Farm:
        return false;
    default:
        return true;
    }
}
