#pragma once
// TipPanelProxy: the tip column of the top panel. Each tip the tip system
// announces gets a row (a free one is reused, else the template row "tip" is
// cloned); the column's height follows the rows in use.
#include "framework/MsgArgs.h"
#include "framework/SubscriptionSet.h"
#include "ui/ChildControl.h"

#include <memory>
#include <span>
#include <vector>

namespace host {
class GameObject;
class GridLayoutGroup;
class RectTransform;
} // namespace host
class TipBtnView;

class TipPanelProxy {
public:
    explicit TipPanelProxy(host::GameObject *itemGO);
    ~TipPanelProxy();

    // Activation with the top panel (the rows stay as they are)
    void SetData();
    void ClearData();
    // Sets the column's height when the number of rows in use changed.
    void RefreshHeight();
    // The children the column binds, relative to its object.
    static std::span<const ChildControl> ChildControls();

    host::GameObject *ItemGO = nullptr;
    host::RectTransform *rectTr = nullptr;
    host::GridLayoutGroup *gridLayout = nullptr;
    host::GameObject *prefabView = nullptr;
    std::vector<std::unique_ptr<TipBtnView>> viewList;
    int activeCount = -1;

private:
    void OnShowTip(const MsgArgs &args);
    // The last free row, or a new one.
    TipBtnView *GetTipView();
    SubscriptionSet m_subscriptions;
};
