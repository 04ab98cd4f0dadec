/*
 * Offers one bonus and grants it through a rewarded ad. OpenWindow stores the type and amount,
 * fills in the matching texts and button, and opens the window, whose panel then grows from
 * nothing. The three reward buttons share OnAdClick, so GrantReward goes by the stored
 * curRewardType, not by the button tapped.
 */
#include "ui/windows/FlyRewardWindow.h"

#include "ads/AdManager.h"
#include "economy/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "host/ui/TweenRunner.h"
#include "ui/ChildPath.h"
#include "ui/RewardGuard.h"
#include "ui/RewardedAd.h"
#include "ui/WindowMgr.h"

namespace {
constexpr ChildPath<> BG{"Root/BG"};
constexpr ChildPath<host::Button> BTN_CLOSE{"Root/BG/btnClose"};
constexpr ChildPath<host::Text> TXT_TITLE{"Root/BG/title"};
constexpr ChildPath<host::Image> IMG_ICON{"Root/BG/BG/imgIcon"};
constexpr ChildPath<host::Text> TXT_DESC{"Root/BG/Text (1)"};
constexpr ChildPath<host::Text> TXT_REWARD{"Root/BG/BG/txtCount"};
constexpr ChildPath<host::Button> BTN_COLLECT{"Root/BG/btnCollect"};
constexpr ChildPath<host::Button> BTN_BOOST{"Root/BG/btnBoost"};
constexpr ChildPath<host::Button> BTN_AUTO_COLLECT{"Root/BG/btnAutoCollect"};

// The wording and icon of one bonus. OpenWindow uses the type's number as the index into LOOKS, so
// the entries must keep the order of the FlyRewardType values, and a new type needs its own entry.
struct BonusLook {
    const char *title;
    // Empty for cash, which shows its amount in txtReward instead.
    const char *desc;
    const char *icon;
};
// By FlyRewardType: Coin, AutoCollect, Boost.
constexpr BonusLook LOOKS[3] = {
    {"Free Cash", "", "coin_34"},
    {"Auto Collect", "AUTO COLLECT IN ALL FACTORIES FOR 10 MIN!", "Bonus_5B"},
    {"Boost", "SPEED UP YOUR PRODUCTION FOR 5 MIN!", "energy"},
};

// Works for texts and buttons alike, as it needs only GetGameObject(). A null widget is skipped.
template <class W> void Show(W *widget, bool on) {
    if (widget != nullptr) {
        widget->GetGameObject()->SetActive(on);
    }
}
} // namespace

std::span<const ChildControl> FlyRewardWindow::ChildControls() const {
    static const ChildControl controls[] = {BG,         BTN_CLOSE,   TXT_TITLE, IMG_ICON,        TXT_DESC,
                                            TXT_REWARD, BTN_COLLECT, BTN_BOOST, BTN_AUTO_COLLECT};
    return controls;
}

void FlyRewardWindow::InitCtrl() {
    host::GameObject *go = GetGameObject();
    host::GameObject *bgObject = BG.Bind(go);
    // The tween scales a Transform, so that is what is kept. If the child is not found, bg stays
    // null and both opening steps are skipped.
    bg = bgObject != nullptr ? &bgObject->GetTransform() : nullptr;
    btnClose = BTN_CLOSE.Bind(go);
    txtTitle = TXT_TITLE.Bind(go);
    imgIcon = IMG_ICON.Bind(go);
    txtDesc = TXT_DESC.Bind(go);
    txtReward = TXT_REWARD.Bind(go);
    btnCollect = BTN_COLLECT.Bind(go);
    btnBoost = BTN_BOOST.Bind(go);
    btnAutoCollect = BTN_AUTO_COLLECT.Bind(go);
}

void FlyRewardWindow::OpenWindow(FlyRewardType type, double rewardCount) {
    curRewardType = type;
    // Matters for Coin only; the other two bonuses neither show nor pay it.
    reward = rewardCount;
    const bool cash = type == FlyRewardType::Coin;
    Show(txtReward, cash);
    Show(txtDesc, !cash);
    const BonusLook &look = LOOKS[static_cast<int>(type)];
    Util::SetText(txtTitle, look.title);
    if (cash) {
        Util::SetText(txtReward, ToolMgr::Instance().ACNum(reward, false, 3));
    } else {
        Util::SetText(txtDesc, look.desc);
    }
    Util::SetSprite(imgIcon, look.icon, "UI");
    // Each type shows its own button and hides the other two, which may still be on from an
    // earlier bonus.
    Show(btnCollect, cash);
    Show(btnBoost, type == FlyRewardType::Boost);
    Show(btnAutoCollect, type == FlyRewardType::AutoCollect);
    // Comes last because the opening hooks only animate the panel; they do not fill in any text.
    WindowMgr::Instance().OpenWindow<FlyRewardWindow>();
}

void FlyRewardWindow::OnPreOpen() {
    if (bg != nullptr) {
        // Reset on each opening, since the last tween left the panel at full size and there would
        // be nothing to grow.
        bg->SetLocalScale(glm::vec3(0.0f));
    }
}

void FlyRewardWindow::OnOpen() {
    if (bg != nullptr) {
        // Grows the panel from the 0 set in OnPreOpen to 1 in 0.3 seconds.
        host::TweenRunner::Main().Scale(*bg, 1.0f, BG_SCALE_TIME);
    }
}

std::span<const WindowWire<FlyRewardWindow>> FlyRewardWindow::Wires() const {
    static constexpr WindowWire<FlyRewardWindow> wires[] = {
        {BTN_CLOSE, &FlyRewardWindow::CloseWindow},
        {BTN_COLLECT, &FlyRewardWindow::OnAdClick},
        {BTN_BOOST, &FlyRewardWindow::OnAdClick},
        {BTN_AUTO_COLLECT, &FlyRewardWindow::OnAdClick},
    };
    return wires;
}

void FlyRewardWindow::OnAdClick() {
    // The tap itself grants nothing: the reward sits in the callback handed to Offer. The callback
    // captures this, so the window object must still exist when it runs.
    RewardedAd::Offer(AdManager::FLY, [this] {
        GrantReward();
        CloseWindow();
    });
}

void FlyRewardWindow::GrantReward() {
    switch (curRewardType) {
    case FlyRewardType::Boost:
        // Only a message is sent, without a duration. The minutes named in LOOKS are plain text,
        // and editing them does not change how long the bonus lasts.
        Send::SendMsg(SendType::OpenBoost);
        break;
    case FlyRewardType::AutoCollect:
        Send::SendMsg(SendType::OpenAutoCollect);
        break;
    case FlyRewardType::Coin:
        // A refused amount pays nothing, yet OnAdClick's callback still closes the window.
        if (RewardGuard::CanPay(reward, "FlyRewardWindow")) {
            CurrencyMgr::Instance().AddCoin(reward);
        }
        break;
    }
}
