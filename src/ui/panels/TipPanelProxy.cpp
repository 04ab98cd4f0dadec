/*
 * Places announced tips into a pool of rows that grows on demand. A ShowTip message takes a free
 * row or clones the template, fills it and recounts the rows in use for the column's height. A
 * clicked row frees itself and calls back into RefreshHeight, but stays in viewList for the next
 * tip.
 */
#include "ui/panels/TipPanelProxy.h"

#include "host/scene/GameObject.h"
#include "host/ui/GridLayoutGroup.h"
#include "meta/TipInfo.h"
#include "ui/ChildPath.h"
#include "ui/panels/PanelColumn.h"
#include "ui/panels/TipBtnView.h"

namespace {
constexpr ChildPath<> PREFAB_VIEW{"tip"};
} // namespace

std::span<const ChildControl> TipPanelProxy::ChildControls() {
    static const ChildControl controls[] = {PREFAB_VIEW};
    return controls;
}

TipPanelProxy::TipPanelProxy(host::GameObject *itemGO) : ItemGO(itemGO) {
    rectTr = itemGO != nullptr ? itemGO->GetRectTransform() : nullptr;
    gridLayout = itemGO != nullptr ? itemGO->GetComponent<host::GridLayoutGroup>() : nullptr;
    prefabView = PREFAB_VIEW.Bind(itemGO);
    if (prefabView != nullptr) {
        // The template stays hidden and serves as the source for clones; TipBtnView::Show
        // activates a clone once it has a tip.
        prefabView->SetActive(false);
    }
}

TipPanelProxy::~TipPanelProxy() = default;

void TipPanelProxy::SetData() {
    RefreshHeight();
    m_subscriptions.Register(this, {{SendType::ShowTip, &TipPanelProxy::OnShowTip}});
}

void TipPanelProxy::ClearData() { m_subscriptions.Clear(); }

void TipPanelProxy::OnShowTip(const MsgArgs &args) {
    auto *tip = args[0].As<TipInfo>();
    if (tip == nullptr) {
        return;
    }
    if (TipBtnView *view = GetTipView()) {
        // Show sets isShow, so the recount below already includes this row.
        view->Show(tip);
    }
    RefreshHeight();
}

TipBtnView *TipPanelProxy::GetTipView() {
    // Searches from the newest row: if rows 0 and 2 of three are free, row 2 is taken. Show moves
    // the row to the end of its siblings, so the choice does not affect the display order.
    for (auto it = viewList.rbegin(); it != viewList.rend(); ++it) {
        if (!(*it)->isShow) {
            return it->get();
        }
    }
    host::GameObject *row = PanelColumn::CloneRow(prefabView);
    if (row == nullptr) {
        return nullptr;
    }
    viewList.push_back(std::make_unique<TipBtnView>(row, this));
    return viewList.back().get();
}

void TipPanelProxy::RefreshHeight() {
    int count = 0;
    for (const std::unique_ptr<TipBtnView> &view : viewList) {
        count += view->isShow ? 1 : 0;
    }
    PanelColumn::SetRowsIfChanged(rectTr, gridLayout, count, activeCount);
}
