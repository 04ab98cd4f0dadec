/*
 * Binds one row's button and portrait, and passes the row's current CEO to the upgrade window on a
 * tap. The owner reuses rows by calling SetData again, which also undoes Clear.
 */
#include "ui/panels/CEOPanelBtnView.h"

#include "framework/Util.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "meta/CEOInfo.h"
#include "ui/ChildPath.h"
#include "ui/panels/PanelWindows.h"

namespace {
constexpr ChildPath<host::Button> BTN_CLICK{"BtnCeo"};
constexpr ChildPath<host::Image> IMG_ICON{"BtnCeo/Image"};
} // namespace

std::span<const ChildControl> CEOPanelBtnView::ChildControls() {
    static const ChildControl controls[] = {BTN_CLICK, IMG_ICON};
    return controls;
}

CEOPanelBtnView::CEOPanelBtnView(host::GameObject *itemGO) : ItemGO(itemGO) {
    btnClick = BTN_CLICK.Bind(itemGO);
    imgIcon = IMG_ICON.Bind(itemGO);
    if (btnClick != nullptr) {
        // The listener captures this and stays for the row's life, so the view must not move; it
        // reads info at tap time, so SetData needs no rewiring.
        btnClick->onClick.AddListener([this] { OnClick(); });
    }
}

void CEOPanelBtnView::SetData(CEOInfo *ceo) {
    info = ceo;
    if (ceo != nullptr) {
        Util::SetSprite(imgIcon, ceo->GetCEOIcon(), "UI");
    }
    if (ItemGO != nullptr) {
        ItemGO->SetActive(true);
    }
}

void CEOPanelBtnView::Clear() {
    if (ItemGO != nullptr) {
        ItemGO->SetActive(false);
    }
}

void CEOPanelBtnView::OnClick() { PanelWindows::OpenCEOUpgrade(info); }
