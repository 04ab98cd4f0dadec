/*
 * Keeps one factory view current and turns game messages into calls on it. Init shows the factory
 * that FactoryMgr names and then subscribes; Clear ends the subscriptions but keeps the views.
 * Navigation runs through NextFactor, which slides the old view out and the new one in while
 * inChange blocks further steps. CreateView finds or builds the view and remembers its factory in
 * lastFactoryInfo, so a FactoryChange for the factory already shown changes nothing. The portal
 * takes the screen by switching cameras, and the current view stays filled behind it.
 */
#include "scene/FactoryViewMgr.h"

#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "economy/ProductInfo.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "framework/WindowHooks.h"
#include "host/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "refdata/RefMap.h"
#include "scene/CameraViewMgr.h"
#include "scene/FactoryView.h"
#include "scene/FloorView.h"
#include "ui/WindowMgr.h"
#include "ui/windows/NewFloorWindow.h"

#include <string>

namespace {
// Used when the map is missing, has no name, or names a model the pool does not deliver.
constexpr const char *FALLBACK_FACTORY = "Factory_1_1";
// Opened through WindowHooks and closed through WindowMgr, so both calls must use this same name.
constexpr const char *NEW_WORLD_WINDOW = "NewWorldWindow";
constexpr const char *NEW_FLOOR_WINDOW = "NewFloorWindow";
// 200 along x is far beyond the 25 that factory views slide to either side, which keeps portal and
// factories apart.
constexpr glm::vec3 PORTAL_PLACE{200.0f, 0.0f, 0.0f};
constexpr glm::vec3 PORTAL_VIEW{0.0f, 1.9f, -11.0f};
constexpr glm::vec3 PORTAL_ANGLES{5.0f, 0.0f, 0.0f};
} // namespace

// ---- lifecycle

FactoryViewMgr::FactoryViewMgr() = default;
// Defaulted here because factoryViewDic owns FactoryView objects, a type the header only declares.
FactoryViewMgr::~FactoryViewMgr() = default;

void FactoryViewMgr::Init() {
    InitFactory();
    InitMsg();
}

void FactoryViewMgr::Clear() { ClearMsg(); }

void FactoryViewMgr::Update() {
    if (currentFactoryView) {
        currentFactoryView->Update();
    }
}

void FactoryViewMgr::InitMsg() {
    // Messages that need the same redraw share a handler. Handlers read their arguments by
    // position, so the indexes used below must match what the senders pass.
    static constexpr MsgHandler<FactoryViewMgr> handlers[] = {
        {SendType::FactoryChange, &FactoryViewMgr::OnFactoryChange},
        {SendType::NextFactory, &FactoryViewMgr::OnNextFactory},
        {SendType::PreFactory, &FactoryViewMgr::OnPreFactory},
        {SendType::ShowPortal, &FactoryViewMgr::OnShowPortal},
        {SendType::HidePortal, &FactoryViewMgr::OnHidePortal},
        {SendType::WorldChange, &FactoryViewMgr::OnWorldChange},
        {SendType::ProductInfoChange, &FactoryViewMgr::OnProductInfoChange},
        {SendType::ProductMoveComplete, &FactoryViewMgr::OnProductMoveComplete},
        {SendType::FloorEarnCoin, &FactoryViewMgr::OnFloorEarnCoin},
        {SendType::GetCoin, &FactoryViewMgr::GetCoin},
        {SendType::FactoryCoinCollect, &FactoryViewMgr::OnFactoryCoinCollect},
        {SendType::FloorUnlock, &FactoryViewMgr::OnFloorUnlock},
        {SendType::UnlockAllView, &FactoryViewMgr::OnUnlockAllView},
        {SendType::FloorUpgrade, &FactoryViewMgr::OnRefreshFloor},
        {SendType::FloorPrestigeUpgrade, &FactoryViewMgr::OnRefreshFloor},
        {SendType::GoldChange, &FactoryViewMgr::OnRefreshUI},
        {SendType::DiamondChange, &FactoryViewMgr::OnRefreshUI},
        {SendType::RefreshFloorView, &FactoryViewMgr::OnRefreshUI},
        {SendType::SpeedBoostOpen, &FactoryViewMgr::OnSpeedBoostOpen},
        {SendType::CheckUnlockTimeChange, &FactoryViewMgr::OnCheckUnlockTimeChange},
        {SendType::ShowNewFloor, &FactoryViewMgr::OnShowNewFloor},
        {SendType::FactoryCoinChange, &FactoryViewMgr::OnIgnored},
        {SendType::UnlockFloorSuccess, &FactoryViewMgr::OnIgnored},
    };
    subscriptions.Register(this, handlers);
}

void FactoryViewMgr::ClearMsg() { subscriptions.Clear(); }

// ---- views

void FactoryViewMgr::InitFactory() {
    FactoryMgr &fm = FactoryMgr::Instance();
    FactoryInfo *f = fm.GetFacotryInfoFromID(fm.CurFactoryID());
    if (!f) {
        return;
    }
    // No slide and no callback: the view appears in place. A null result leaves currentFactoryView
    // as it was, which is the normal outcome when this factory is already shown.
    if (FactoryView *v = CreateView(f, fm.CurFactoryID(), false, false, nullptr)) {
        currentFactoryView = v;
    }
}

FactoryView *FactoryViewMgr::CreateView(FactoryInfo *factoryInfo, int factoryID, bool isShowAnim,
                                        bool isRight, std::function<void()> action) {
    if (factoryInfo == lastFactoryInfo) {
        return nullptr; // the FactoryChange that follows every switch
    }
    lastFactoryInfo = factoryInfo;
    // Views are kept by FactoryID, so a factory shown before gets its old view back and only
    // SetData runs again.
    FactoryView *view = GetFactoryView(factoryInfo->FactoryID);
    if (!view) {
        const RefMap *map = FactoryMgr::Instance().GetMapFromID(factoryID);
        std::string name = map && !map->MapName.empty() ? map->MapName : FALLBACK_FACTORY;
        host::GameObject *o = ObjectPool::Instance().Get("Factory", name, nullptr, false);
        if (!o && name != FALLBACK_FACTORY) {
            o = ObjectPool::Instance().Get("Factory", FALLBACK_FACTORY, nullptr, false);
        }
        if (!o) {
            host::Log::Error("FactoryViewMgr: no factory model for factory " + std::to_string(factoryID));
            return nullptr;
        }
        auto made = std::make_unique<FactoryView>(o);
        view = made.get();
        factoryViewDic.emplace(factoryInfo->FactoryID, std::move(made));
    }
    view->SetData(factoryInfo, isShowAnim, isRight, std::move(action));
    return view;
}

FactoryView *FactoryViewMgr::GetFactoryView(int factoryID) const {
    auto it = factoryViewDic.find(factoryID);
    return it == factoryViewDic.end() ? nullptr : it->second.get();
}

void FactoryViewMgr::NextFactor(bool isNext) {
    if (inChange) {
        return;
    }
    FactoryMgr &fm = FactoryMgr::Instance();
    // In the portal both directions mean going back: the portal closes and the current factory
    // does not change.
    if (fm.InPortal()) {
        HidePortal();
        return;
    }
    int n = fm.GetNextFactoryID(isNext);
    FactoryInfo *next = n != 0 ? fm.GetFacotryInfoFromID(n) : nullptr;
    if (!next) {
        return;
    }
    // Set before the slides start and cleared by the callback once the new view has arrived; steps
    // asked for in between are ignored.
    inChange = true;
    if (currentFactoryView) {
        currentFactoryView->HideFactoryView(true, isNext);
    }
    FactoryView *v = CreateView(next, n, true, isNext, [this] { inChange = false; });
    if (!v) {
        // Without a view the callback never runs, so the flag is reset by hand; otherwise
        // navigation would stay blocked.
        inChange = false;
        return;
    }
    currentFactoryView = v;
    // Comes after CreateView, which has already stored lastFactoryInfo, so the FactoryChange that
    // follows passes through InitFactory without a second showing.
    fm.SetCurFactoryID(n);
}

// ---- portal

void FactoryViewMgr::ShowPortal() {
    FactoryMgr &fm = FactoryMgr::Instance();
    // Set before FactoryChange goes out, so listeners that ask InPortal get the new state.
    fm.SetInPortal(true);
    CameraViewMgr::Instance().ShowCamera(false);
    SetPortal("Portal_" + std::to_string(fm.GetPortalID()));
    Send::SendMsg(SendType::FactoryChange);
    WindowHooks::OpenWindow(NEW_WORLD_WINDOW);
}

void FactoryViewMgr::HidePortal() {
    FactoryMgr &fm = FactoryMgr::Instance();
    // Makes a second call harmless: no extra FactoryChange is sent and the cameras are left alone.
    if (!fm.InPortal()) {
        return;
    }
    fm.SetInPortal(false);
    SetPortal({});
    CameraViewMgr::Instance().ShowCamera(true);
    Send::SendMsg(SendType::FactoryChange);
    WindowMgr::Instance().CloseWindow(NEW_WORLD_WINDOW);
}

// Shows the named portal and hides the others; an empty name hides them all. Model and camera are
// made on the first showing and kept in portalDic, so a portal gets its camera only once.
void FactoryViewMgr::SetPortal(std::string_view name) {
    if (!name.empty() && portalDic.find(name) == portalDic.end()) {
        if (host::GameObject *o = ObjectPool::Instance().Get("Portal", name, nullptr, false)) {
            // Away from the factories, seen by a camera of its own while the main camera is off.
            o->GetTransform().SetLocalPosition(PORTAL_PLACE);
            CameraViewMgr::MakeCamera(o, "PortalCamera", PORTAL_VIEW, PORTAL_ANGLES);
            portalDic.emplace(std::string(name), o);
        }
    }
    for (auto &[portalName, portal] : portalDic) {
        portal->SetActive(!name.empty() && portalName == name);
    }
}

host::GameObject *FactoryViewMgr::GetPortal(std::string_view name) const {
    auto it = portalDic.find(name);
    return it == portalDic.end() ? nullptr : it->second;
}

// ---- messages

void FactoryViewMgr::OnFactoryChange(const MsgArgs &) { InitFactory(); }
void FactoryViewMgr::OnNextFactory(const MsgArgs &) { NextFactor(true); }
void FactoryViewMgr::OnPreFactory(const MsgArgs &) { NextFactor(false); }
void FactoryViewMgr::OnShowPortal(const MsgArgs &) { ShowPortal(); }
void FactoryViewMgr::OnHidePortal(const MsgArgs &) { HidePortal(); }

void FactoryViewMgr::OnWorldChange(const MsgArgs &) {
    SetPortal({});
    // Empties the views of all factories, not just the current one, which also stops a slide still
    // running. The models stay in factoryViewDic for reuse.
    for (auto &[id, view] : factoryViewDic) {
        view->ClearData();
    }
    InitFactory();
}

// Takes a FactoryView method without arguments, so simple messages need one line each; with no
// current view the message is dropped.
void FactoryViewMgr::ForCurrent(void (FactoryView::*refresh)()) {
    if (currentFactoryView) {
        (currentFactoryView->*refresh)();
    }
}

// args[0] must hold the floor ID. A floor without a view also gives null, and the handlers then
// ignore the message.
FloorView *FactoryViewMgr::FloorOf(const MsgArgs &args) const {
    return currentFactoryView ? currentFactoryView->GetFloorViewWithID(args[0].AsInt()) : nullptr;
}

void FactoryViewMgr::OnProductInfoChange(const MsgArgs &args) {
    if (FloorView *floor = FloorOf(args)) {
        floor->RefreshProductView();
    }
}

void FactoryViewMgr::OnProductMoveComplete(const MsgArgs &args) {
    // Tested ahead of FloorOf, which would give null silently, so that this case reaches the log.
    if (!currentFactoryView) {
        host::Log::Error("current Factory View is null!");
        return;
    }
    FloorView *floor = FloorOf(args);
    // The item is the third argument; it is passed on only when its floor has a view.
    ProductInfo *item = args[2].As<ProductInfo>();
    if (floor && item) {
        floor->ProductComplete(item);
    }
}

void FactoryViewMgr::OnFloorEarnCoin(const MsgArgs &args) {
    if (FloorView *floor = FloorOf(args)) {
        floor->ShowEarn(args[1].AsDouble());
    }
}

void FactoryViewMgr::GetCoin(const MsgArgs &args) {
    if (currentFactoryView) {
        currentFactoryView->GetCoin(args[0].AsVec3(), args[1].AsVec3());
    }
}

void FactoryViewMgr::OnFactoryCoinCollect(const MsgArgs &) { ForCurrent(&FactoryView::CollectCoin); }

// Floors that have a view are skipped in CreateFloorView, so just the newly unlocked ones are
// added.
void FactoryViewMgr::OnFloorUnlock(const MsgArgs &) { ForCurrent(&FactoryView::CreateFloorView); }

// Adds the missing floors first, so the refresh that follows covers them together with the old
// floors and the overlay.
void FactoryViewMgr::OnUnlockAllView(const MsgArgs &) {
    if (currentFactoryView) {
        currentFactoryView->CreateFloorView();
        currentFactoryView->RefreshFloor();
    }
}

void FactoryViewMgr::OnRefreshFloor(const MsgArgs &) { ForCurrent(&FactoryView::RefreshFloor); }

void FactoryViewMgr::OnRefreshUI(const MsgArgs &) { ForCurrent(&FactoryView::RefreshUI); }

void FactoryViewMgr::OnSpeedBoostOpen(const MsgArgs &) { ForCurrent(&FactoryView::RefreshSpeed); }

void FactoryViewMgr::OnCheckUnlockTimeChange(const MsgArgs &) { ForCurrent(&FactoryView::RefreshUnlock); }

void FactoryViewMgr::OnShowNewFloor(const MsgArgs &args) {
    FloorInfo *floor = args[0].As<FloorInfo>();
    if (!floor) {
        return;
    }
    // Opened first, then handed the floor (the window places its animal in SetData).
    WindowMgr::Instance().OpenWindow(NEW_FLOOR_WINDOW);
    if (NewFloorWindow *win = NewFloorWindow::Instance()) {
        win->SetData(floor);
    }
}

void FactoryViewMgr::OnFloorShowFinish(host::Transform *floor) {
    if (currentFactoryView) {
        currentFactoryView->OnFloorShowFinish(floor);
    }
}
