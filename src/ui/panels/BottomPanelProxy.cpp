/*
 * Fills the bar's texts, badges and arrows from the managers and turns its clicks into bus
 * messages or opened windows. The constructor binds the children; OnOpen refreshes the bar and
 * then wires the table, and OnClose unwires it, so the two must alternate. While wired, each
 * message handler re-reads the managers for its part of the bar and ignores the message's
 * arguments. No coin amount or badge count is cached here, so a refresh can be repeated freely.
 */
#include "ui/panels/BottomPanelProxy.h"

#include "economy/FactoryMgr.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "host/ui/Button.h"
#include "host/ui/ParticleSystem.h"
#include "host/ui/Text.h"
#include "meta/AchievementMgr.h"
#include "meta/MissionMgr.h"
#include "ui/ChildPath.h"
#include "ui/WindowMgr.h"

#include <string>

namespace {
constexpr ChildPath<host::Button> BTN_SHOP{"btnShop"};
// This spelling recurs in the mission badge and its text below; the three paths have to change
// together, since each is looked up separately from the bar's object.
constexpr ChildPath<host::Button> BTN_MISSION{"btnMisson"};
constexpr ChildPath<host::Button> BTN_COLLECT{"btnCollect"};
constexpr ChildPath<host::Button> BTN_NEXT{"btnNext"};
constexpr ChildPath<host::Button> BTN_PRE{"btnPre"};
constexpr ChildPath<host::Button> BTN_PORTAL{"btnPortal"};
constexpr ChildPath<host::Text> TXT_COIN{"btnCollect/txtGold"};
constexpr ChildPath<host::Text> TXT_ACH_TIP{"btnAchievement/tip/Text"};
constexpr ChildPath<host::Text> TXT_MISSION_TIP{"btnMisson/tip/Text"};
constexpr ChildPath<> ACH_TIP{"btnAchievement/tip"};
constexpr ChildPath<> MISSION_TIP{"btnMisson/tip"};
constexpr ChildPath<host::ParticleSystem> PS_COIN{"btnCollect/FX_box_ui"};
constexpr ChildPath<host::Button> BTN_UPGRADE{"btnUpgrade"};
constexpr ChildPath<host::Button> BTN_ACHIEVEMENT{"btnAchievement"};

// Both overloads accept null, so a control that was not bound is skipped and the rest of the bar
// still updates.
void Show(host::Button *button, bool on) {
    if (button != nullptr) {
        button->GetGameObject()->SetActive(on);
    }
}
void Show(host::Transform *tr, bool on) {
    if (tr != nullptr) {
        tr->GetGameObject()->SetActive(on);
    }
}
host::Transform *TransformOf(host::GameObject *go) { return go != nullptr ? &go->GetTransform() : nullptr; }
void Open(const char *window) { WindowMgr::Instance().OpenWindow(window); }
} // namespace

std::span<const ChildControl> BottomPanelProxy::ChildControls() {
    // Static because the returned span only points at the array, which has to outlive the call.
    static const ChildControl controls[] = {BTN_SHOP,    BTN_MISSION, BTN_COLLECT, BTN_NEXT,        BTN_PRE,
                                            BTN_PORTAL,  TXT_COIN,    TXT_ACH_TIP, TXT_MISSION_TIP, ACH_TIP,
                                            MISSION_TIP, PS_COIN,     BTN_UPGRADE, BTN_ACHIEVEMENT};
    return controls;
}

BottomPanelProxy::BottomPanelProxy(host::GameObject *itemGO) : ItemGO(itemGO) {
    btnShop = BTN_SHOP.Bind(itemGO);
    btnMission = BTN_MISSION.Bind(itemGO);
    btnCollect = BTN_COLLECT.Bind(itemGO);
    btnNext = BTN_NEXT.Bind(itemGO);
    btnPre = BTN_PRE.Bind(itemGO);
    btnPortal = BTN_PORTAL.Bind(itemGO);
    txtCoin = TXT_COIN.Bind(itemGO);
    txtAchTip = TXT_ACH_TIP.Bind(itemGO);
    txtMissionTip = TXT_MISSION_TIP.Bind(itemGO);
    achTipTR = TransformOf(ACH_TIP.Bind(itemGO));
    missionTipTR = TransformOf(MISSION_TIP.Bind(itemGO));
    psCoin = PS_COIN.Bind(itemGO);
    btnUpgrade = BTN_UPGRADE.Bind(itemGO);
    btnAchievement = BTN_ACHIEVEMENT.Bind(itemGO);
}

std::span<const WindowWire<BottomPanelProxy>> BottomPanelProxy::Wires() const {
    // WorldChange, AchievementCanComplete and AchievementProfitChange share one handler, since
    // each calls for a recount of the achievement badge.
    static constexpr WindowWire<BottomPanelProxy> wires[] = {
        {BTN_PRE, &BottomPanelProxy::OnBtnPreClick},
        {BTN_NEXT, &BottomPanelProxy::OnBtnNextClick},
        {BTN_PORTAL, &BottomPanelProxy::OnBtnPortalClick},
        {BTN_SHOP, &BottomPanelProxy::OnBtnShopClick},
        {BTN_MISSION, &BottomPanelProxy::OnBtnMissionClick},
        {BTN_COLLECT, &BottomPanelProxy::OnBtnCollectClick},
        {BTN_UPGRADE, &BottomPanelProxy::OnBtnUpgradeClick},
        {BTN_ACHIEVEMENT, &BottomPanelProxy::OnBtnAchievementClick},
        {SendType::WorldChange, &BottomPanelProxy::OnAchievementChange},
        {SendType::MissionTip, &BottomPanelProxy::OnMissionTip},
        {SendType::FloorUnlock, &BottomPanelProxy::OnFloorUnlock},
        {SendType::FactoryChange, &BottomPanelProxy::OnFactoryChange},
        {SendType::UnlockAllView, &BottomPanelProxy::OnUnlockAllView},
        {SendType::FactoryCoinChange, &BottomPanelProxy::OnFactoryCoinChange},
        {SendType::AchievementCanComplete, &BottomPanelProxy::OnAchievementChange},
        {SendType::AchievementProfitChange, &BottomPanelProxy::OnAchievementChange},
    };
    return wires;
}

void BottomPanelProxy::OnOpen() {
    // Refreshed before wiring because the bar heard no messages while it was closed, so its counts
    // may be stale.
    Refresh();
    m_wiring.Wire(this, ItemGO, Wires());
}

void BottomPanelProxy::OnClose() { m_wiring.Unwire(); }

// Leaves the previous, next and portal buttons alone: their visibility follows the factories and
// is set by RefreshNavigation.
void BottomPanelProxy::ShowBtn(bool isShow) {
    for (host::Button *b : {btnShop, btnCollect, btnMission, btnUpgrade, btnAchievement}) {
        Show(b, isShow);
    }
}

void BottomPanelProxy::Refresh() {
    RefreshMissionTip();
    RefreshFactoryCoin();
    RefreshNavigation();
    RefreshAchievement();
}

void BottomPanelProxy::RefreshMissionTip() {
    const int n = MissionMgr::Instance().CompleteCount();
    // With a count of 0 the badge is hidden though its text is still set to 0; with 2 it shows and
    // reads 2.
    Show(missionTipTR, n > 0);
    if (txtMissionTip != nullptr) {
        txtMissionTip->SetText(std::to_string(n));
    }
}

void BottomPanelProxy::RefreshAchievement() {
    const int n = AchievementMgr::Instance().GetCanCompleteCount();
    Show(achTipTR, n > 0);
    const std::string text = std::to_string(n);
    // Skips the write when the label already reads the same, so repeated profit messages with an
    // unchanged count leave the text untouched.
    if (txtAchTip != nullptr && txtAchTip->GetText() != text) {
        txtAchTip->SetText(text);
    }
}

void BottomPanelProxy::RefreshFactoryCoin() {
    FactoryInfo *factory = FactoryMgr::Instance().GetCurrentFactory();
    // With no current factory the label keeps its last text.
    if (factory != nullptr && txtCoin != nullptr) {
        txtCoin->SetText(ToolMgr::Instance().ACNum(factory->Coin(), false, 3));
    }
}

// Runs on open, floor unlock, factory change and UnlockAllView. Another event that alters
// FactoryMgr's answers needs its own row in Wires, or the arrows stay as they were.
void BottomPanelProxy::RefreshNavigation() {
    const FactoryMgr &mgr = FactoryMgr::Instance();
    Show(btnNext, mgr.IsShowNextWorld());
    Show(btnPre, mgr.IsShowPreWorld());
    // The portal button is the only way into the next world: offered on the world's last
    // factory while the portal is not already on screen.
    Show(btnPortal, mgr.IShowPortalworld());
}

// Both messages go out even when there was nothing to collect: the coin pile and the
// label listen to them.
void BottomPanelProxy::OnBtnCollectClick() {
    // Goes out before the factory is looked up, so it is sent even without a current factory; the
    // return below then skips the second message.
    Send::SendMsg(SendType::FactoryCoinCollect);
    FactoryInfo *factory = FactoryMgr::Instance().GetCurrentFactory();
    if (factory == nullptr) {
        return;
    }
    if (factory->Coin() > 0) {
        factory->CollectCoin();
        if (psCoin != nullptr) {
            psCoin->Play();
        }
    }
    // The bar listens to this message too: OnFactoryCoinChange rewrites the label from what the
    // factory holds after collecting.
    Send::SendMsg(SendType::FactoryCoinChange, {factory->FactoryID});
}

void BottomPanelProxy::OnBtnNextClick() { Send::SendMsg(SendType::NextFactory); }

void BottomPanelProxy::OnBtnPreClick() {
    // The portal button asks for the top panel to be hidden, so going back asks for it again
    // before changing factory.
    Send::SendMsg(SendType::ShowTopPanel);
    Send::SendMsg(SendType::PreFactory);
}

void BottomPanelProxy::OnBtnPortalClick() {
    Send::SendMsg(SendType::ShowPortal);
    Send::SendMsg(SendType::HideTopPanel);
}

void BottomPanelProxy::OnBtnShopClick() { Open("ShopWindow"); }
void BottomPanelProxy::OnBtnMissionClick() { Open("MissionWindow"); }
void BottomPanelProxy::OnBtnUpgradeClick() { Open("UpgradeWindow"); }
void BottomPanelProxy::OnBtnAchievementClick() { Open("AchievementWindow"); }

void BottomPanelProxy::OnAchievementChange(const MsgArgs &) { RefreshAchievement(); }
void BottomPanelProxy::OnMissionTip(const MsgArgs &) { RefreshMissionTip(); }
void BottomPanelProxy::OnFloorUnlock(const MsgArgs &) { RefreshNavigation(); }

void BottomPanelProxy::OnFactoryChange(const MsgArgs &) {
    RefreshFactoryCoin();
    RefreshNavigation();
    Send::SendMsg(SendType::ShowTopPanel);
}

void BottomPanelProxy::OnFactoryCoinChange(const MsgArgs &) { RefreshFactoryCoin(); }

void BottomPanelProxy::OnUnlockAllView(const MsgArgs &) {
    // ShowBtn covers only its five buttons; the refresh after it decides the arrows, the portal
    // button and the badges from the current state.
    ShowBtn(true);
    Refresh();
}
