/*
 * Owns the two research panels and passes the window's events on to them. InitCtrl creates the
 * panels, and the other methods use them without a null check, so it has to run first. Opening
 * loads both lists, closing empties them, and in between currency and research messages redraw
 * visible rows without reloading the lists. A panel's tab button calls back into
 * ChangeUpgradeType, which shows one panel and hides the other.
 */
#include "ui/windows/UpgradeWindow.h"

#include "framework/Send.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "ui/ChildControlList.h"

namespace {
constexpr ChildPath<host::Button> BTN_CLOSE{"Root/BG/btnClose"};
constexpr ChildPath<> COMMON{"Root/BG/Common"};
constexpr ChildPath<host::Button> BTN_COMMON{"Root/BG/btnCommon"};
constexpr ChildPath<> EPIC{"Root/BG/Epic"};
constexpr ChildPath<host::Button> BTN_EPIC{"Root/BG/btnEpic"};
} // namespace

std::span<const ChildControl> UpgradeWindow::ChildControls() const {
    static const ChildControl own[] = {BTN_CLOSE, COMMON, BTN_COMMON, EPIC, BTN_EPIC};
    static const ChildControlList list = [] {
        ChildControlList l;
        l.Add(own);
        // Panel and row paths are relative, so each tab adds its own prefix, ending in a slash.
        // The row icon of the first tab becomes "Root/BG/Common/panel/upgrades/upgrade/BG/icon".
        for (std::string_view tab : {"Root/BG/Common/", "Root/BG/Epic/"}) {
            l.Add(UpgradePanelProxy::Controls(), tab);
            l.Add(UpgradeView::Controls(), std::string(tab) + std::string(UpgradePanelProxy::ROW_PATH));
        }
        return l;
    }();
    return list.Controls();
}

std::span<const WindowWire<UpgradeWindow>> UpgradeWindow::Wires() const {
    static constexpr WindowWire<UpgradeWindow> wires[] = {
        {SendType::GoldChange, &UpgradeWindow::OnGoldChange},
        {SendType::DiamondChange, &UpgradeWindow::OnDiamondChange},
        {SendType::ResearchRefresh, &UpgradeWindow::OnResearchRefresh},
        {BTN_CLOSE, &UpgradeWindow::OnCloseClick},
    };
    return wires;
}

void UpgradeWindow::InitCtrl() {
    host::GameObject *go = GetGameObject();
    btnClose = BTN_CLOSE.Bind(go);
    common =
        std::make_unique<UpgradePanelProxy>(this, COMMON.Bind(go), BTN_COMMON.Bind(go), UpgradeType::Common);
    // Each panel keeps a raw pointer back to this window for its tab clicks, which is why a copied
    // window needs panels of its own.
    epic = std::make_unique<UpgradePanelProxy>(this, EPIC.Bind(go), BTN_EPIC.Bind(go), UpgradeType::Epic);
}

void UpgradeWindow::ShowTab() {
    common->Show(upgradeType == UpgradeType::Common);
    epic->Show(upgradeType == UpgradeType::Epic);
}

void UpgradeWindow::ChangeUpgradeType(UpgradeType type) {
    if (type == upgradeType) {
        return;
    }
    upgradeType = type;
    ShowTab();
}

void UpgradeWindow::OnPreOpen() {
    // upgradeType is not reset on closing, so the window reopens on the tab last used. Both lists
    // are filled, the hidden one too, so switching tabs needs no loading.
    ShowTab();
    common->SetData();
    epic->SetData();
}

void UpgradeWindow::OnClose() {
    // The rows let go of their upgrades before the base class finishes closing.
    common->ClearList();
    epic->ClearList();
    BaseWindow::OnClose();
}

void UpgradeWindow::OnUpdate(float) {
    // The hidden tab is updated as well, so its pending scroll does not wait for the first switch
    // to it.
    common->Update();
    epic->Update();
}

void UpgradeWindow::OnGoldChange(const MsgArgs &) { common->RefreshList(); }
void UpgradeWindow::OnDiamondChange(const MsgArgs &) { epic->RefreshList(); }
void UpgradeWindow::OnResearchRefresh(const MsgArgs &) {
    common->RefreshList();
    epic->RefreshList();
}
void UpgradeWindow::OnCloseClick() { CloseWindow(); }
