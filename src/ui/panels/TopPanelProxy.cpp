/*
 * Joins two buttons and three side lists into one panel that is switched on and off with the main
 * screen. OnOpen activates the lists, brings the new-floor button up to date and wires clicks and
 * messages; OnClose clears the lists and unwires. In between, messages show or hide the whole
 * panel or re-evaluate the new-floor button, and Update goes to the timer list alone.
 */
#include "ui/panels/TopPanelProxy.h"

#include "economy/FactoryMgr.h"
#include "framework/Send.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "ui/ChildPath.h"
#include "ui/WindowMgr.h"
#include "ui/panels/CEOPanelProxy.h"
#include "ui/panels/CameraHint.h"
#include "ui/panels/TimePanelProxy.h"
#include "ui/panels/TipPanelProxy.h"

namespace {
constexpr ChildPath<host::Button> BTN_SPIN{"btnSpin"};
constexpr ChildPath<host::Button> BTN_NEW_FLOOR{"btnNewFloor"};
constexpr ChildPath<> CEO_PANEL{"LeftPanel/CEO"};
constexpr ChildPath<> TIP_PANEL{"LeftPanel/Tip"};
constexpr ChildPath<> TIME_PANEL{"LeftPanel/TimeProgress"};

void SetActive(host::GameObject *go, bool on) {
    // Compares the object's own flag first, so SetActive is called only when the state changes.
    if (go != nullptr && go->ActiveSelf() != on) {
        go->SetActive(on);
    }
}
} // namespace

std::span<const ChildControl> TopPanelProxy::ChildControls() {
    static const ChildControl controls[] = {BTN_SPIN, BTN_NEW_FLOOR, CEO_PANEL, TIP_PANEL, TIME_PANEL};
    return controls;
}

TopPanelProxy::TopPanelProxy(host::GameObject *itemGO)
    : ItemGO(itemGO), Trans(itemGO != nullptr ? &itemGO->GetTransform() : nullptr) {
    btnSpin = BTN_SPIN.Bind(itemGO);
    btnNewFloor = BTN_NEW_FLOOR.Bind(itemGO);
    // The three proxies are created whatever the bindings yield, so OnOpen, OnClose and Update can
    // use them without null checks.
    timePanelProxy = std::make_unique<TimePanelProxy>(TIME_PANEL.Bind(itemGO));
    ceoPanelProxy = std::make_unique<CEOPanelProxy>(CEO_PANEL.Bind(itemGO));
    tipPanelProxy = std::make_unique<TipPanelProxy>(TIP_PANEL.Bind(itemGO));
}

TopPanelProxy::~TopPanelProxy() = default;

std::span<const WindowWire<TopPanelProxy>> TopPanelProxy::Wires() const {
    // No per-frame check re-evaluates the new-floor button, so a new condition in
    // RefreshNewFloorTip also needs a message in this table that announces its change.
    static constexpr WindowWire<TopPanelProxy> wires[] = {
        {BTN_SPIN, &TopPanelProxy::OnSpinClick},
        {BTN_NEW_FLOOR, &TopPanelProxy::OnNewFloorClick},
        {SendType::GoldChange, &TopPanelProxy::OnNewFloorChange},
        {SendType::FloorUnlock, &TopPanelProxy::OnNewFloorChange},
        {SendType::FactoryChange, &TopPanelProxy::OnNewFloorChange},
        {SendType::ShowTopPanel, &TopPanelProxy::OnShowTopPanel},
        {SendType::HideTopPanel, &TopPanelProxy::OnHideTopPanel},
        {SendType::UnlockAllView, &TopPanelProxy::OnShowTopPanel},
        {SendType::CameraClosetChange, &TopPanelProxy::OnNewFloorChange},
    };
    return wires;
}

void TopPanelProxy::OnOpen() {
    tipPanelProxy->SetData();
    ceoPanelProxy->SetData();
    timePanelProxy->SetData();
    // Messages sent while the panel was unwired did not reach it, so the button is evaluated once
    // here.
    RefreshNewFloorTip();
    m_wiring.Wire(this, ItemGO, Wires());
}

void TopPanelProxy::OnClose() {
    tipPanelProxy->ClearData();
    ceoPanelProxy->ClearData();
    timePanelProxy->ClearData();
    m_wiring.Unwire();
}

void TopPanelProxy::ShowBtn(bool isShow) { SetActive(ItemGO, isShow); }

void TopPanelProxy::Update(float deltaTime) { timePanelProxy->Update(deltaTime); }

void TopPanelProxy::RefreshNewFloorTip() {
    if (btnNewFloor == nullptr) {
        return;
    }
    const FactoryMgr &mgr = FactoryMgr::Instance();
    // All three conditions must hold: an unlockable floor still shows no button while the camera
    // is not at its closest or the portal is entered.
    const bool show = mgr.IsLastFloorCanUnlock() && CameraHint::IsClosest() && !mgr.InPortal();
    SetActive(btnNewFloor->GetGameObject(), show);
}

void TopPanelProxy::OnNewFloorChange(const MsgArgs &) { RefreshNewFloorTip(); }
void TopPanelProxy::OnShowTopPanel(const MsgArgs &) { SetActive(ItemGO, true); }
// Hiding deactivates the object but leaves the wiring in place, which is what lets a later
// ShowTopPanel or UnlockAllView message bring the panel back.
void TopPanelProxy::OnHideTopPanel(const MsgArgs &) { SetActive(ItemGO, false); }

void TopPanelProxy::OnSpinClick() { WindowMgr::Instance().OpenWindow("SpinWindow"); }
void TopPanelProxy::OnNewFloorClick() { Send::SendMsg(SendType::CameraToLastLockFloor); }
