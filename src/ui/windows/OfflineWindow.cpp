/*
 * Offers a bonus on the income of an absence and pays it through Collect. The window's own
 * OpenWindow works out the base amount, keeps it in reward and opens the window only for a
 * positive, finite amount. The ad and diamond buttons pay a multiple of that stored amount, then
 * close. At an income of 10 a second, 3600 seconds give 36000: 72000 for the ad, 108000 for
 * diamonds.
 */
#include "ui/windows/OfflineWindow.h"

#include "ads/AdManager.h"
#include "economy/CurrencyMgr.h"
#include "economy/CurrencyType.h"
#include "economy/FactoryMgr.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "host/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/TemplateFields.h"
#include "host/scene/Transform.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "ui/ChildPath.h"
#include "ui/RewardGuard.h"
#include "ui/RewardedAd.h"
#include "ui/WindowMgr.h"

#include <cmath>
#include <string>

namespace {
constexpr ChildPath<> ROOT{"Root"};
constexpr ChildPath<host::Button> BTN_CLOSE{"Root/BG/btnClose"};
constexpr ChildPath<host::Text> TXT_COUNT{"Root/BG/missionsBg/txtCount"};
constexpr ChildPath<host::Button> BTN_AD{"Root/BG/btnAD"};
constexpr ChildPath<host::Button> BTN_DIAMOND{"Root/BG/btnDiamond"};
constexpr ChildPath<host::Text> TXT_COST{"Root/BG/btnDiamond/txtCount"};

} // namespace

std::span<const ChildControl> OfflineWindow::ChildControls() const {
    static const ChildControl controls[] = {ROOT, BTN_CLOSE, TXT_COUNT, BTN_AD, BTN_DIAMOND, TXT_COST};
    return controls;
}

void OfflineWindow::ReadFields(host::TemplateFields &fields) { fields.Get("diamondCost", diamondCost); }

void OfflineWindow::InitCtrl() {
    host::GameObject *go = GetGameObject();
    btnClose = BTN_CLOSE.Bind(go);
    txtCount = TXT_COUNT.Bind(go);
    btnAD = BTN_AD.Bind(go);
    btnDiamond = BTN_DIAMOND.Bind(go);
    txtCost = TXT_COST.Bind(go);
}

void OfflineWindow::OpenWindow(int64_t offlineTime) {
    reward = FactoryMgr::Instance().FactorysPerSecondIncome() * static_cast<double>(offlineTime);
    // Tested before the sign, because infinity would pass as a positive reward and NaN fails the
    // <= 0 test as well.
    if (!std::isfinite(reward)) {
        host::Log::Error("OfflineWindow: offline reward " + std::to_string(reward) + " for " +
                         std::to_string(offlineTime) + " s is not a number; no window");
        reward = 0;
        return;
    }
    if (reward <= 0) {
        return;
    }
    // The text shows the single amount, before the factor of 2 or 3.
    Util::SetText(txtCount, ToolMgr::Instance().ACNum(reward, false, 3));
    Util::SetText(txtCost, std::to_string(diamondCost));
    WindowMgr::Instance().OpenWindow<OfflineWindow>();
}

std::span<const WindowWire<OfflineWindow>> OfflineWindow::Wires() const {
    static constexpr WindowWire<OfflineWindow> wires[] = {
        {BTN_CLOSE, &OfflineWindow::CloseWindow},
        {BTN_AD, &OfflineWindow::OnAdClick},
        {BTN_DIAMOND, &OfflineWindow::OnDiamondClick},
    };
    return wires;
}

void OfflineWindow::OnAdClick() {
    // Nothing is paid here: payment sits in the callback given to Offer. The window closes after
    // it even if Collect refuses the amount.
    RewardedAd::Offer(AdManager::OFFLINE, [this] {
        Collect(2);
        CloseWindow();
    });
}

void OfflineWindow::OnDiamondClick() {
    // Having exactly the price is enough: 50 diamonds pay a cost of 50.
    if (CurrencyMgr::Instance().Diamond() < static_cast<double>(diamondCost)) {
        RewardedAd::Toast("Not much diamonds");
        return;
    }
    // Checked before the diamonds are taken: an unpayable amount costs nothing.
    if (!RewardGuard::CanPay(reward * 3, CLASS_NAME)) {
        CloseWindow();
        return;
    }
    CurrencyMgr::Instance().AddDiamond(-static_cast<double>(diamondCost));
    Collect(3);
    CloseWindow();
}

void OfflineWindow::Collect(int mul) {
    const double amount = reward * mul;
    // Checked here as well because the ad path comes without a check of its own.
    if (!RewardGuard::CanPay(amount, CLASS_NAME)) {
        return;
    }
    CurrencyMgr::Instance().AddCoin(amount);
    host::GameObject *root = ROOT.Bind(GetGameObject());
    // The icons start from the window's root, or from the origin if it is missing. Their number is
    // fixed and separate from the amount, which AddCoin has already credited.
    const glm::vec3 from = root != nullptr ? root->GetTransform().Position() : glm::vec3(0.0f);
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, from, FLY_COIN_COUNT});
}
