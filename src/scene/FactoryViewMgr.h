#pragma once
// FactoryViewMgr: the 3D views of the factories. Exactly one is on screen (the
// factory FactoryMgr.CurFactoryID names); views are made on first display and
// kept. It slides views in and out on navigation, shows the portal to the next
// world in place of a factory, and turns the economy's messages into view
// updates. A finished belt item is credited only here: it goes to its floor
// view, whose grinder route ends in FloorInfo.AddCoin.
#include "framework/MsgArgs.h"
#include "framework/Singleton.h"
#include "framework/SubscriptionSet.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {
class GameObject;
class Transform;
} // namespace host

class FactoryInfo;
class FactoryView;
class FloorView;

class FactoryViewMgr : public Singleton<FactoryViewMgr> {
public:
    // Vertical distance between two floors of a factory view.
    static constexpr float FLOOR_HEIGHT = 2.54f;

    FactoryViewMgr();
    ~FactoryViewMgr();

    // Lifecycle: Init shows the current factory and registers the listeners.
    void Init();
    void Clear();
    void InitMsg();
    void ClearMsg();
    void Update();

    // Called by a floor's build animation (through AnimationEvent).
    void OnFloorShowFinish(host::Transform *floor);
    // Listener of GetCoin: [0] start, [1] end (3D points).
    void GetCoin(const MsgArgs &args);

    // Reading the scene
    FactoryView *CurrentFactoryView() const { return currentFactoryView; }
    FactoryView *GetFactoryView(int factoryID) const;
    bool InChange() const { return inChange; }
    // The portal model of that name, or null when it was never shown.
    host::GameObject *GetPortal(std::string_view name) const;

private:
    void InitFactory();
    FactoryView *CreateView(FactoryInfo *factoryInfo, int factoryID, bool isShowAnim, bool isRight,
                            std::function<void()> action);
    void NextFactor(bool isNext);
    void ShowPortal();
    void HidePortal();
    void SetPortal(std::string_view name);
    // Runs a refresh of the current view, when there is one.
    void ForCurrent(void (FactoryView::*refresh)());
    // The current view's floor named by a message's first argument; null when it has none.
    FloorView *FloorOf(const MsgArgs &args) const;

    void OnFactoryChange(const MsgArgs &);
    void OnNextFactory(const MsgArgs &);
    void OnPreFactory(const MsgArgs &);
    void OnShowPortal(const MsgArgs &);
    void OnHidePortal(const MsgArgs &);
    void OnWorldChange(const MsgArgs &);
    void OnProductInfoChange(const MsgArgs &args);
    void OnProductMoveComplete(const MsgArgs &args);
    void OnFloorEarnCoin(const MsgArgs &args);
    void OnFactoryCoinCollect(const MsgArgs &);
    void OnFloorUnlock(const MsgArgs &);
    void OnUnlockAllView(const MsgArgs &);
    void OnRefreshFloor(const MsgArgs &);
    void OnRefreshUI(const MsgArgs &);
    void OnSpeedBoostOpen(const MsgArgs &);
    void OnCheckUnlockTimeChange(const MsgArgs &);
    void OnShowNewFloor(const MsgArgs &args);
    void OnIgnored(const MsgArgs &) {}

    std::map<std::string, host::GameObject *, std::less<>> portalDic;
    std::map<int, std::unique_ptr<FactoryView>> factoryViewDic;
    FactoryView *currentFactoryView = nullptr;
    FactoryInfo *lastFactoryInfo = nullptr;
    bool inChange = false;
    SubscriptionSet subscriptions;
};
