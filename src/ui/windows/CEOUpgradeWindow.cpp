/*
 * Shows one CEO and raises its level on a tap. OpenWindow stores the CEO in ceoInfo and draws it
 * before asking the window manager to open; OnPreOpen then draws again. Refresh derives every
 * text, and the choice between button and badge, from the CEO's current state.
 */
#include "ui/windows/CEOUpgradeWindow.h"

#include "framework/Util.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "meta/CEOInfo.h"
#include "refdata/RefCEO.h"
#include "ui/ChildPath.h"
#include "ui/RewardedAd.h"
#include "ui/UiShow.h"
#include "ui/WindowMgr.h"
#include "ui/windows/CEOView.h"

namespace {
constexpr ChildPath<host::Button> BTN_CLOSE{"Root/BG/btnClose"};
constexpr ChildPath<host::Text> TXT_TITLE{"Root/BG/title"};
constexpr ChildPath<host::Image> ICON{"Root/BG/icon"};
constexpr ChildPath<host::Text> TXT_DESC{"Root/BG/Text (1)"};
constexpr ChildPath<host::Text> TXT_SKILL{"Root/BG/Text (2)"};
constexpr ChildPath<host::Button> BTN_HIRE{"Root/BG/btnHire"};
constexpr ChildPath<host::Text> TXT_COST{"Root/BG/btnHire/txtCount"};
// The top-level badge that stands where the button was, so "Max" is seen.
constexpr ChildPath<> MAX_BADGE{"Root/BG/max"};
} // namespace

std::span<const ChildControl> CEOUpgradeWindow::ChildControls() const {
    static const ChildControl controls[] = {BTN_CLOSE, TXT_TITLE, ICON,     TXT_DESC,
                                            TXT_SKILL, BTN_HIRE,  TXT_COST, MAX_BADGE};
    return controls;
}

std::span<const WindowWire<CEOUpgradeWindow>> CEOUpgradeWindow::Wires() const {
    static constexpr WindowWire<CEOUpgradeWindow> wires[] = {
        {BTN_CLOSE, &CEOUpgradeWindow::OnCloseClick},
        {BTN_HIRE, &CEOUpgradeWindow::OnUpgradeClick},
    };
    return wires;
}

void CEOUpgradeWindow::InitCtrl() {
    host::GameObject *go = GetGameObject();
    btnClose = BTN_CLOSE.Bind(go);
    txtTitle = TXT_TITLE.Bind(go);
    imgIcon = ICON.Bind(go);
    txtDesc = TXT_DESC.Bind(go);
    txtSkillDesc = TXT_SKILL.Bind(go);
    btnHire = BTN_HIRE.Bind(go);
    txtCost = TXT_COST.Bind(go);
    imgMax = MAX_BADGE.Bind(go);
}

void CEOUpgradeWindow::OpenWindow(CEOInfo *info) {
    SetData(info);
    WindowMgr::Instance().OpenWindow<CEOUpgradeWindow>();
}

void CEOUpgradeWindow::SetData(CEOInfo *info) {
    ceoInfo = info;
    Refresh();
}

void CEOUpgradeWindow::OnPreOpen() { Refresh(); }

void CEOUpgradeWindow::Refresh() {
    // No CEO has been set yet, so the template's own contents stay.
    if (ceoInfo == nullptr) {
        return;
    }
    // For whole levels this equals Lv() >= MAX_LV. If MAX_LV were 10, level 9 gives 9 > 9, which
    // is false, and level 10 gives true.
    const bool max = ceoInfo->Lv() > CEOInfo::MAX_LV - 1;
    UiShow::Text(txtTitle, ceoInfo->GetName());
    Util::SetSprite(imgIcon, ceoInfo->GetCEOIcon());
    UiShow::Text(txtDesc, ceoInfo->refCEO->Desc);
    UiShow::Text(txtSkillDesc, CEOView::SkillText(*ceoInfo));
    UiShow::Text(txtCost, max ? "Max" : CEOView::CostText(*ceoInfo));
    // The exact opposite of max for whole levels, so the button and the badge are not shown
    // together.
    UiShow::Active(btnHire, ceoInfo->Lv() < CEOInfo::MAX_LV);
    UiShow::Active(imgMax, max);
}

void CEOUpgradeWindow::OnUpgradeClick() {
    // Tested before CanUpgrade, so a CEO at the top level gets no message about diamonds.
    if (ceoInfo == nullptr || ceoInfo->Lv() > CEOInfo::MAX_LV - 1) {
        return;
    }
    if (!ceoInfo->CanUpgrade()) {
        RewardedAd::Toast("Not much diamonds");
        return;
    }
    ceoInfo->Upgrade(false);
    // This window does not listen for CEOUpgrade as CEOWindow does, so it has to redraw itself to
    // show the new level and price.
    Refresh();
}

void CEOUpgradeWindow::OnCloseClick() { CloseWindow(); }
