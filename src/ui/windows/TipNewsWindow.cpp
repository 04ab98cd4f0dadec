/*
 * Shows the title and description of a news tip. OpenWindow casts the tip and stores it before it
 * asks WindowMgr to open, and Refresh copies both texts from the tip's reference row into the
 * widgets that InitCtrl bound.
 */
#include "ui/windows/TipNewsWindow.h"

#include "host/Log.h"
#include "meta/TipNewsInfo.h"
#include "refdata/RefTipNews.h"
#include "ui/ChildControlList.h"
#include "ui/UiShow.h"
#include "ui/WindowMgr.h"

namespace {
constexpr ChildPath<host::Text> TXT_TITLE{"Root/BG/txtTitle"};
constexpr ChildPath<host::Text> TXT_DESC{"Root/BG/txtDesc"};
} // namespace

std::span<const ChildControl> TipNewsWindow::ChildControls() const {
    static const ChildControl own[] = {TXT_TITLE, TXT_DESC};
    static const ChildControlList list = [this] {
        ChildControlList l;
        l.Add(TipInfoWindow::ChildControls()).Add(own);
        return l;
    }();
    return list.Controls();
}

void TipNewsWindow::InitCtrl() {
    TipInfoWindow::InitCtrl();
    txtNewsTitle = TXT_TITLE.Bind(GetGameObject());
    txtNewsDesc = TXT_DESC.Bind(GetGameObject());
}

void TipNewsWindow::OpenWindow(TipInfo *tip) {
    tipInfo = tip;
    tipNewsInfo = dynamic_cast<TipNewsInfo *>(tip);
    if (tipNewsInfo == nullptr) {
        // Both pointers end up null after a wrong kind of tip, so the two fields never disagree
        // about what is shown.
        tipInfo = nullptr;
        host::Log::Error("tipNewsInfo cant be null");
        return;
    }
    WindowMgr::Instance().OpenWindow<TipNewsWindow>();
}

void TipNewsWindow::Refresh() {
    // Without a tip or its reference row the texts stay as they were.
    if (tipNewsInfo == nullptr || tipNewsInfo->refTipNews == nullptr) {
        return;
    }
    UiShow::Text(txtNewsTitle, tipNewsInfo->refTipNews->Title);
    UiShow::Text(txtNewsDesc, tipNewsInfo->refTipNews->Desc);
}
