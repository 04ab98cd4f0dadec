/*
 * Holds one tip at a time for a row that is used again and again. Show stores the tip and marks
 * the row taken; a click opens the tip's window, frees the row and has the owning panel resize the
 * column.
 */
#include "ui/panels/TipBtnView.h"

#include "economy/FactoryMgr.h"
#include "framework/Util.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "meta/TipInfo.h"
#include "ui/ChildPath.h"
#include "ui/panels/PanelWindows.h"
#include "ui/panels/TipPanelProxy.h"

namespace {
constexpr ChildPath<host::Button> BTN_TIP{"BtnInformation"};
constexpr ChildPath<host::Image> IMG_ICON{"BtnInformation/Image"};
} // namespace

std::span<const ChildControl> TipBtnView::ChildControls() {
    static const ChildControl controls[] = {BTN_TIP, IMG_ICON};
    return controls;
}

TipBtnView::TipBtnView(host::GameObject *row, TipPanelProxy *owner) : go(row), tipPanel(owner) {
    btnTip = BTN_TIP.Bind(row);
    imgIcon = IMG_ICON.Bind(row);
    if (btnTip != nullptr) {
        // The listener captures this, so the view must not move; the panel holds it by unique_ptr,
        // which keeps its address when the vector grows.
        btnTip->onClick.AddListener([this] { OnClick(); });
    }
}

void TipBtnView::Show(TipInfo *tip) {
    tipInfo = tip;
    isShow = true;
    // The factory is fixed here: a later click passes the one current when the tip appeared.
    factoryID = FactoryMgr::Instance().CurFactoryID();
    const std::string sprite = tip != nullptr ? tip->GetIconStr(true, factoryID) : std::string();
    if (imgIcon != nullptr && imgIcon->Sprite() != sprite) {
        Util::SetSprite(imgIcon, sprite, "UI");
    }
    if (go != nullptr) {
        go->SetAsLastSibling();
        go->SetActive(true);
    }
}

void TipBtnView::OnClick() {
    PanelWindows::OpenTip(tipInfo, factoryID);
    tipInfo = nullptr;
    // Must be cleared before RefreshHeight, which counts isShow and not active objects.
    isShow = false;
    tipPanel->RefreshHeight();
    if (go != nullptr) {
        go->SetActive(false);
    }
}
