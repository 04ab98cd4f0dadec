#include "meta/TipGuideInfo.h"

#include "framework/Send.h"
#include "meta/TipGuide.h"
#include "meta/UpgradeMgr.h"
#include "refdata/RefTipGuide.h"

namespace {
// Some floor of the factory on screen has an affordable upgrade. Answers no
// until the factories are in place.
bool CurrentFactoryCanUpgrade() { return false; }
} // namespace

TipGuideInfo::TipGuideInfo(TipGuide *group, const RefTipGuide *ref)
    : TipInfo(TipType::Guide), tipGuide(group), refTipGuide(ref), curTime(ref->Time) {
    canUse = false;
}

void TipGuideInfo::Use() {
    canUse = false;
    tipGuide->ChangeShowCount(1);
    Send::SendMsg(SendType::ShowTip, {static_cast<TipInfo *>(this)});
}

void TipGuideInfo::Recycle() {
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
    case TipGuideType::Upgrade:
        return CurrentFactoryCanUpgrade();
    case TipGuideType::Research:
        return UpgradeMgr::Instance().GetCanUpgradeCount() > 0;
    case TipGuideType::Farm:
        return false;
    default:
        return true;
    }
}
