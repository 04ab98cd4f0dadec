/*
 * Keeps two timer rows and drives them from two sources: messages show or hide a row and resize
 * the column, while Update rewrites the times at the refreshTime interval. SetData sets the
 * height, subscribes and activates the list; ClearData unsubscribes and deactivates it but leaves
 * each row's IsShow flag alone. The height is counted from those flags.
 */
#include "ui/panels/TimePanelProxy.h"

#include "host/scene/GameObject.h"
#include "ui/ChildPath.h"
#include "ui/panels/PanelColumn.h"
#include "ui/panels/TimeProgressView.h"

#include "host/ui/GridLayoutGroup.h"

namespace {
constexpr ChildPath<> AUTO_COLLECT{"AutoCollect"};
constexpr ChildPath<> BOOST{"Boost"};
} // namespace

std::span<const ChildControl> TimePanelProxy::ChildControls() {
    static const ChildControl controls[] = {AUTO_COLLECT, BOOST};
    return controls;
}

TimePanelProxy::TimePanelProxy(host::GameObject *itemGO)
    : ItemGO(itemGO), Trans(itemGO != nullptr ? &itemGO->GetTransform() : nullptr) {
    rectTr = itemGO != nullptr ? itemGO->GetRectTransform() : nullptr;
    gridLayout = itemGO != nullptr ? itemGO->GetComponent<host::GridLayoutGroup>() : nullptr;
    // The order of these two pushes matters: OnAutoCollectOpen addresses index 0 and
    // OnSpeedBoostOpen index 1, so swapping them would drive the wrong row.
    viewList.push_back(
        std::make_unique<TimeProgressView>(AUTO_COLLECT.Bind(itemGO), FlyRewardType::AutoCollect));
    viewList.push_back(std::make_unique<TimeProgressView>(BOOST.Bind(itemGO), FlyRewardType::Boost));
    if (itemGO != nullptr) {
        itemGO->SetActive(false);
    }
}

TimePanelProxy::~TimePanelProxy() = default;

void TimePanelProxy::SetData() {
    // activeCount starts at -1, so the first call sets a height even when no row is shown.
    RefreshHeight();
    m_subscriptions.Register(this, {
                                       {SendType::AutoCollectOpen, &TimePanelProxy::OnAutoCollectOpen},
                                       {SendType::SpeedBoostOpen, &TimePanelProxy::OnSpeedBoostOpen},
                                   });
    if (ItemGO != nullptr) {
        ItemGO->SetActive(true);
    }
}

void TimePanelProxy::ClearData() {
    m_subscriptions.Clear();
    if (ItemGO != nullptr) {
        ItemGO->SetActive(false);
    }
}

void TimePanelProxy::Update(float deltaTime) {
    // curTime stands still while the list is inactive and continues from its old value afterwards.
    if (ItemGO == nullptr || !ItemGO->ActiveSelf()) {
        return;
    }
    curTime += deltaTime;
    if (curTime < refreshTime) {
        return;
    }
    // The excess is dropped, not carried over: with refreshTime at 1, a curTime of 1.25 restarts
    // at 0.
    curTime = 0;
    for (const std::unique_ptr<TimeProgressView> &view : viewList) {
        view->Refresh();
    }
}

void TimePanelProxy::RefreshHeight() {
    int count = 0;
    for (const std::unique_ptr<TimeProgressView> &view : viewList) {
        count += view->IsShow ? 1 : 0;
    }
    PanelColumn::SetRowsIfChanged(rectTr, gridLayout, count, activeCount);
}

void TimePanelProxy::OnAutoCollectOpen(const MsgArgs &args) {
    // Show sets IsShow, which RefreshHeight counts, so it has to run first.
    viewList[0]->Show(args[0].AsBool());
    RefreshHeight();
}

void TimePanelProxy::OnSpeedBoostOpen(const MsgArgs &args) {
    viewList[1]->Show(args[0].AsBool());
    RefreshHeight();
}
