/*
 * Sells a found treasure chest for coins. OpenWindow takes the tip and the factory and settles the
 * price, Refresh shows them just before the window opens, and OnSellClick pays and closes. The tip
 * is held until OnPreClose recycles it, whether or not the chest was paid for.
 */
#include "ui/windows/GoldItemWindow.h"

#include "ads/AdManager.h"
#include "economy/CurrencyMgr.h"
#include "economy/CurrencyType.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "host/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "meta/TipGiftInfo.h"
#include "refdata/RefMap.h"
#include "ui/ChildPath.h"
#include "ui/RewardGuard.h"
#include "ui/UiShow.h"
#include "ui/WindowMgr.h"

namespace {
constexpr ChildPath<host::Button> BTN_SELL{"Root/btnOK"};
constexpr ChildPath<host::Text> TXT_TITLE{"Root/title/txtTitle"};
constexpr ChildPath<host::Text> TXT_DESC{"Root/txtTip"};
constexpr ChildPath<host::Text> TXT_COUNT{"Root/txtCount"};
constexpr ChildPath<host::Image> ICON{"Root/iconGold"};
} // namespace

std::span<const ChildControl> GoldItemWindow::ChildControls() const {
    static const ChildControl controls[] = {BTN_SELL, TXT_TITLE, TXT_DESC, TXT_COUNT, ICON};
    return controls;
}

std::span<const WindowWire<GoldItemWindow>> GoldItemWindow::Wires() const {
    static constexpr WindowWire<GoldItemWindow> wires[] = {
        {BTN_SELL, &GoldItemWindow::OnSellClick},
    };
    return wires;
}

void GoldItemWindow::InitCtrl() {
    host::GameObject *go = GetGameObject();
    btnSell = BTN_SELL.Bind(go);
    txtTitle = TXT_TITLE.Bind(go);
    txtDesc = TXT_DESC.Bind(go);
    txtCount = TXT_COUNT.Bind(go);
    imgIcon = ICON.Bind(go);
}

void GoldItemWindow::OpenWindow(TipGiftInfo *info, int factory) {
    tipGiftInfo = info;
    factoryID = factory;
    if (info == nullptr) {
        host::Log::Error("tipGiftInfo cant be null");
        return;
    }
    // Asked for once and kept in reward, so the amount shown is the amount paid. A second call
    // could draw a different price.
    reward = info->GetRewardCount();
    WindowMgr::Instance().OpenWindow<GoldItemWindow>();
}

void GoldItemWindow::Refresh() {
    // Without a map record the title, text and icon stay as they were, but the price below is
    // still written.
    if (const RefMap *map = RefMap::GetRef(factoryID)) {
        const FactoryType type = map->FactoryType;
        // Only these three types set the title; for others the label keeps its present text.
        if (type == FactoryType::Chicken || type == FactoryType::Cow || type == FactoryType::Sheep) {
            UiShow::Text(txtTitle, "TREASURE CHEST!");
        }
        UiShow::Text(txtDesc, "Great, we got a treasure chest. You can get a lot of money by selling it!");
        if (tipGiftInfo != nullptr) {
            Util::SetSprite(imgIcon, tipGiftInfo->GetIconStr(false, factoryID));
        }
    }
    UiShow::Text(txtCount, ToolMgr::Instance().ACNum(reward, false, 3));
}

void GoldItemWindow::OnSellClick() {
    // Read before the window closes; it is sent along as the starting point of the flying coins.
    const glm::vec3 from = GetGameObject()->GetTransform().Position();
    if (RewardGuard::CanPay(reward, CLASS_NAME)) {
        // The effect is for show and its coin count is fixed: a reward of 5000 still sends 10. The
        // money itself comes from AddCoin.
        Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, from, FLY_COINS});
        CurrencyMgr::Instance().AddCoin(reward);
    }
    // Runs even when the payment was refused, as does the request for an interstitial.
    CloseWindow();
    AdManager::Instance().ShowInterstitialAD();
}

void GoldItemWindow::OnPreClose() {
    BaseWindowWrapper::OnPreClose();
    if (tipGiftInfo != nullptr) {
        tipGiftInfo->Recycle();
    }
    // Forgetting the tip keeps a second OnPreClose from recycling it again.
    tipGiftInfo = nullptr;
}
