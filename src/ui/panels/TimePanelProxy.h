#pragma once
// TimePanelProxy: the bonus-timer list of the top panel, one row for the
// running automatic collection and one for the running speed-up, refreshed
// once a second; the list's height follows the rows shown.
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
class Transform;
} // namespace host
class TimeProgressView;

class TimePanelProxy {
public:
    explicit TimePanelProxy(host::GameObject *itemGO);
    ~TimePanelProxy();

    // Activation with the top panel
    void SetData();
    void ClearData();
    // Per-frame step: every view refreshes once a second while the list is shown.
    void Update(float deltaTime);
    // The children the list binds, relative to its object.
    static std::span<const ChildControl> ChildControls();

    host::GameObject *ItemGO = nullptr;
    host::Transform *Trans = nullptr;
    host::RectTransform *rectTr = nullptr;
    host::GridLayoutGroup *gridLayout = nullptr;
    float curTime = 0;
    float refreshTime = 1.0f;
    // Automatic collection first, then the speed-up.
    std::vector<std::unique_ptr<TimeProgressView>> viewList;
    int activeCount = -1;

private:
    void RefreshHeight();
    void OnAutoCollectOpen(const MsgArgs &args);
    void OnSpeedBoostOpen(const MsgArgs &args);
    SubscriptionSet m_subscriptions;
};
