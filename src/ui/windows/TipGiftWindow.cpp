/*
 * Offers a cash gift that can be taken as it is or multiplied by watching an ad. OpenWindow checks
 * the tip and fixes the amount before the window opens, Refresh shows the plain and the multiplied
 * sum, and both buttons end in Collect, which pays and closes. The coDelay timer holds back the OK
 * button for a moment after opening. Binding, controls and opening build on TipInfoWindow, whose
 * versions are called from the ones here.
 */
#include "ui/windows/TipGiftWindow.h"

#include "ads/AdManager.h"
#include "economy/CurrencyMgr.h"
#include "economy/CurrencyType.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "host/GameTime.h"
#include "host/Log.h"
#include "host/Services.h"
#include "host/scene/Transform.h"
#include "meta/TipGiftInfo.h"
#include "refdata/RefTipGift.h"
#include "ui/ChildControlList.h"
#include "ui/RewardGuard.h"
#include "ui/RewardedAd.h"
#include "ui/UiShow.h"
#include "ui/WindowMgr.h"

namespace {
constexpr ChildPath<host::Image> IMG_REWARD_ICON{"Root/BG/imgRewardIcon"};
constexpr ChildPath<host::Image> IMG_COUNT_ICON{"Root/BG/txtCount/Iamge"};
constexpr ChildPath<host::Text> TXT_DESC{"Root/BG/txtDesc"};
constexpr ChildPath<host::Text> TXT_COUNT{"Root/BG/txtCount"};
constexpr ChildPath<host::Button> BTN_AD{"Root/BG/btnAD"};
constexpr ChildPath<host::Image> IMG_AD{"Root/BG/btnAD/layout/icon"};
constexpr ChildPath<host::Text> TXT_AD_MUL{"Root/BG/btnAD/layout/txtMul"};
constexpr ChildPath<host::Text> TXT_AD_REWARD{"Root/BG/btnAD/txtCount"};
} // namespace

std::span<const ChildControl> TipGiftWindow::ChildControls() const {
    static const ChildControl own[] = {IMG_REWARD_ICON, IMG_COUNT_ICON, TXT_DESC,   TXT_COUNT,
                                       BTN_AD,          IMG_AD,         TXT_AD_MUL, TXT_AD_REWARD};
    // The base window's controls are listed together with the ones added here, since both sets are
    // bound from the same template.
    static const ChildControlList list = [this] {
        ChildControlList l;
        l.Add(TipInfoWindow::ChildControls()).Add(own);
        return l;
    }();
    return list.Controls();
}

std::span<const WindowWire<TipGiftWindow>> TipGiftWindow::Wires() const {
    static constexpr WindowWire<TipGiftWindow> wires[] = {
        {BTN_AD, &TipGiftWindow::OnADClick},
    };
    return wires;
}

void TipGiftWindow::InitCtrl() {
    TipInfoWindow::InitCtrl();
    host::GameObject *go = GetGameObject();
    imgRewardIcon = IMG_REWARD_ICON.Bind(go);
    imgCountIcon = IMG_COUNT_ICON.Bind(go);
    txtDesc = TXT_DESC.Bind(go);
    txtRewardCount = TXT_COUNT.Bind(go);
    btnAD = BTN_AD.Bind(go);
    imgAD = IMG_AD.Bind(go);
    txtAdMul = TXT_AD_MUL.Bind(go);
    txtADReward = TXT_AD_REWARD.Bind(go);
    // The multiplier is written once at binding; Refresh does not touch this text.
    UiShow::Text(txtAdMul, "x" + UiShow::FloatText(adMul));
}

void TipGiftWindow::OpenWindow(TipInfo *tip) {
    tipInfo = tip;
    // The cast yields null both for a null tip and for a tip of another type, so one test covers
    // both. Then both pointers are cleared, no window opens, and no earlier gift stays behind.
    tipGiftInfo = dynamic_cast<TipGiftInfo *>(tip);
    if (tipGiftInfo == nullptr) {
        tipInfo = nullptr;
        host::Log::Error("tipGiftInfo cant be null");
        return;
    }
    // The amount is read once per opening, so the sum shown is also the sum paid, even if the
    // gift's value would come out differently by the time of the tap.
    reward = tipGiftInfo->GetRewardCount();
    WindowMgr::Instance().OpenWindow<TipGiftWindow>();
}

// OK waits: a tap meant for the tip button must not take the gift at once.
void TipGiftWindow::OnPreOpen() {
    UiShow::Active(btnOK, false);
    coDelay = OK_DELAY;
    TipInfoWindow::OnPreOpen();
}

void TipGiftWindow::OnUpdate(float) {
    if (coDelay <= 0) {
        return;
    }
    // Unscaled time lets the delay run out while the game clock is paused. Once it has passed
    // zero, the test above ends later updates early, so the button is switched on once per
    // opening.
    coDelay -= host::Services::Get().Time().UnscaledDeltaTime();
    if (coDelay <= 0) {
        UiShow::Active(btnOK, true);
    }
}

void TipGiftWindow::Refresh() {
    if (tipGiftInfo == nullptr || tipGiftInfo->refTipGift == nullptr) {
        return;
    }
    const ToolMgr &tool = ToolMgr::Instance();
    UiShow::Text(txtTitle, "RANDOM GIFT");
    Util::SetSprite(imgIcon, tipGiftInfo->GetIconStr(true, 0));
    UiShow::Text(txtDesc, tipGiftInfo->refTipGift->Desc);
    UiShow::Text(txtRewardCount, tool.ACNum(reward, false, 3));
    // For a reward of 1000 and a multiplier of 3, the plain text stands for 1000 and this one for
    // 3000, the same product that Collect pays.
    UiShow::Text(txtADReward, tool.ACNum(reward * adMul, false, 3));
}

void TipGiftWindow::Collect(float m) {
    // Coins start from the ad button for both choices, or from the origin if that button was not
    // bound.
    const glm::vec3 from = btnAD != nullptr ? btnAD->GetTransform()->Position() : glm::vec3(0.0f);
    // The guard is given the final sum with the multiplier applied, exactly what AddCoin would
    // receive. If it refuses, neither coins nor effect follow, but the window still closes.
    if (RewardGuard::CanPay(reward * m, CLASS_NAME)) {
        Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, from, FLY_COINS});
        CurrencyMgr::Instance().AddCoin(reward * m);
    }
    CloseWindow();
}

void TipGiftWindow::OnOKClick() {
    // The timer is tested as well as the button being hidden, so a click that gets here early pays
    // nothing and leaves the window open.
    if (coDelay <= 0) {
        Collect(1.0f);
    }
}

void TipGiftWindow::OnADClick() {
    RewardedAd::Offer(AdManager::TIP_GIFT, [this] {
        // The player can press OK before the ad's reward comes in. That has already paid the gift
        // and closed the window, so a late reward must not pay it again.
        if (HasOpen()) {
            Collect(adMul);
        }
    });
}
