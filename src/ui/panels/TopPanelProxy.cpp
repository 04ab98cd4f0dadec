#include "ui/panels/TopPanelProxy.h"

#include "economy/FactoryMgr.h"
#include "framework/Send.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "ui/panels/CameraHint.h"
#include "ui/ChildPath.h"
#include "ui/WindowMgr.h"
#include "ui/panels/CEOPanelProxy.h"
#include "ui/panels/TimePanelProxy.h"
#include "ui/panels/TipPanelProxy.h"

namespace {
constexpr ChildPath<host::Button> BTN_SPIN{"btnSpin"};
constexpr ChildPath<host::Button> BTN_NEW_FLOOR{"btnNewFloor"};
constexpr ChildPath<> CEO_PANEL{"LeftPanel/CEO"};
constexpr ChildPath<> TIP_PANEL{"LeftPanel/Tip"};
constexpr ChildPath<> TIME_PANEL{"LeftPanel/TimeProgress"};

void SetActive(host::GameObject *go, bool on) {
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
    timePanelProxy = std::make_unique<TimePanelProxy>(TIME_PANEL.Bind(itemGO));
    ceoPanelProxy = std::make_unique<CEOPanelProxy>(CEO_PANEL.Bind(itemGO));
    tipPanelProxy = std::make_unique<TipPanelProxy>(TIP_PANEL.Bind(itemGO));
}

TopPanelProxy::~TopPanelProxy() = default;

void TopPanelProxy::OnOpen() {
    tipPanelProxy->SetData();
    ceoPanelProxy->SetData();
    timePanelProxy->SetData();
    RefreshNewFloorTip();
    if (btnSpin != nullptr) {
        m_spinClick = btnSpin->onClick.AddListener([] { WindowMgr::Instance().OpenWindow("SpinWindow"); });
    }
    if (btnNewFloor != nullptr) {
        m_newFloorClick =
            btnNewFloor->onClick.AddListener([] { Send::SendMsg(SendType::CameraToLastLockFloor); });
    }
    Send::RegisterMsg(SendType::GoldChange, {this, &TopPanelProxy::OnNewFloorChange});
    Send::RegisterMsg(SendType::FloorUnlock, {this, &TopPanelProxy::OnNewFloorChange});
    Send::RegisterMsg(SendType::FactoryChange, {this, &TopPanelProxy::OnNewFloorChange});
    Send::RegisterMsg(SendType::ShowTopPanel, {this, &TopPanelProxy::OnShowTopPanel});
    Send::RegisterMsg(SendType::HideTopPanel, {this, &TopPanelProxy::OnHideTopPanel});
    Send::RegisterMsg(SendType::UnlockAllView, {this, &TopPanelProxy::OnShowTopPanel});
    Send::RegisterMsg(SendType::CameraClosetChange, {this, &TopPanelProxy::OnNewFloorChange});
}

void TopPanelProxy::OnClose() {
    tipPanelProxy->ClearData();
    ceoPanelProxy->ClearData();
    timePanelProxy->ClearData();
    if (btnSpin != nullptr) {
        btnSpin->onClick.RemoveListener(m_spinClick);
    }
    if (btnNewFloor != nullptr) {
        btnNewFloor->onClick.RemoveListener(m_newFloorClick);
    }
    m_spinClick = m_newFloorClick = 0;
    Send::UnregisterMsg(SendType::GoldChange, {this, &TopPanelProxy::OnNewFloorChange});
    Send::UnregisterMsg(SendType::FloorUnlock, {this, &TopPanelProxy::OnNewFloorChange});
    Send::UnregisterMsg(SendType::FactoryChange, {this, &TopPanelProxy::OnNewFloorChange});
    Send::UnregisterMsg(SendType::ShowTopPanel, {this, &TopPanelProxy::OnShowTopPanel});
    Send::UnregisterMsg(SendType::HideTopPanel, {this, &TopPanelProxy::OnHideTopPanel});
    Send::UnregisterMsg(SendType::UnlockAllView, {this, &TopPanelProxy::OnShowTopPanel});
    Send::UnregisterMsg(SendType::CameraClosetChange, {this, &TopPanelProxy::OnNewFloorChange});
}

void TopPanelProxy::ShowBtn(bool isShow) { SetActive(ItemGO, isShow); }

void TopPanelProxy::Update(float deltaTime) { timePanelProxy->Update(deltaTime); }

void TopPanelProxy::RefreshNewFloorTip() {
    if (btnNewFloor == nullptr) {
        return;
    }
    const FactoryMgr &mgr = FactoryMgr::Instance();
    const bool show = mgr.IsLastFloorCanUnlock() && CameraHint::IsClosest() && !mgr.InPortal();
    SetActive(btnNewFloor->GetGameObject(), show);
}

void TopPanelProxy::OnNewFloorChange(const MsgArgs &) { RefreshNewFloorTip(); }
void TopPanelProxy::OnShowTopPanel(const MsgArgs &) { SetActive(ItemGO, true); }
void TopPanelProxy::OnHideTopPanel(const MsgArgs &) { SetActive(ItemGO, false); }
