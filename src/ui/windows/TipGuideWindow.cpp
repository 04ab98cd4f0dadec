/*
 * Keeps a tip only if it is a guide tip, then draws its text, picture and button label from the
 * tip's reference row. The label and the click both ask TargetWindow, so "GO" stands on the button
 * exactly when a click would open another window. OpenWindow stores the tip before it asks
 * WindowMgr to open, because Refresh draws from the stored pointers.
 */
#include "ui/windows/TipGuideWindow.h"

#include "host/Log.h"
#include "meta/TipGuideInfo.h"
#include "refdata/RefTipGuide.h"
#include "ui/ChildControlList.h"
#include "ui/UiShow.h"
#include "ui/WindowMgr.h"

namespace {
constexpr ChildPath<host::Text> TXT_DESC{"Root/BG/txtDesc"};
} // namespace

std::span<const ChildControl> TipGuideWindow::ChildControls() const {
    static const ChildControl own[] = {TXT_DESC};
    // Built on the first call and shared by later ones; the inherited controls come before this
    // window's own.
    static const ChildControlList list = [this] {
        ChildControlList l;
        l.Add(TipInfoWindow::ChildControls()).Add(own);
        return l;
    }();
    return list.Controls();
}

void TipGuideWindow::InitCtrl() {
    TipInfoWindow::InitCtrl();
    txtDesc = TXT_DESC.Bind(GetGameObject());
}

void TipGuideWindow::OpenWindow(TipInfo *tip) {
    tipInfo = tip;
    tipGuideInfo = dynamic_cast<TipGuideInfo *>(tip);
    if (tipGuideInfo == nullptr) {
        // Cleared along with the failed cast, so the base does not hold a tip that this window
        // refused.
        tipInfo = nullptr;
        host::Log::Error("tipGuideInfo cant be null");
        return;
    }
    WindowMgr::Instance().OpenWindow<TipGuideWindow>();
}

const char *TipGuideWindow::TargetWindow(TipGuideType type) {
    switch (type) {
    case TipGuideType::Research:
        return "UpgradeWindow";
    case TipGuideType::Shop:
        return "ShopWindow";
    case TipGuideType::Spin:
        return "SpinWindow";
    default:
        return nullptr;
    }
}

void TipGuideWindow::Refresh() {
    if (tipGuideInfo == nullptr || tipGuideInfo->refTipGuide == nullptr) {
        return;
    }
    UiShow::Text(txtDesc, tipGuideInfo->refTipGuide->Desc);
    Util::SetSprite(imgIcon, tipGuideInfo->GetIconStr(false, 0));
    UiShow::Text(txtBtn, TargetWindow(tipGuideInfo->refTipGuide->TipGuideType) != nullptr ? "GO" : "OK");
}

void TipGuideWindow::OnOKClick() {
    const char *target = tipGuideInfo != nullptr && tipGuideInfo->refTipGuide != nullptr
                             ? TargetWindow(tipGuideInfo->refTipGuide->TipGuideType)
                             : nullptr;
    // A kind without a target just closes; otherwise the target is opened first and this window
    // closes after it.
    if (target != nullptr) {
        WindowMgr::Instance().OpenWindow(target);
    }
    CloseWindow();
}

void TipGuideWindow::OnCloseClick() { CloseWindow(); }
