/*
 * Shows one factory in a reusable scene model, with its floor views, build overlay and coin pile.
 * SetData fills floors and overlay, places the root and switches it on; ClearData undoes this and
 * parks the floor views for the next showing. m_floorViews owns the floor views, while
 * floorViewDic (in use) and floorViewList (idle) hold plain pointers to them, so hiding moves a
 * view between lists and destroys nothing. Updates, refreshes and lookups walk floorViewDic, so
 * idle views get none of them.
 */
#include "scene/FactoryView.h"

#include "economy/FactoryInfo.h"
#include "economy/FloorInfo.h"
#include "framework/ObjectPool.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "host/ui/TweenRunner.h"
#include "refdata/RefFloor.h"
#include "scene/CoinPorxy.h"
#include "scene/FactoryUI.h"
#include "scene/FactoryViewMgr.h"
#include "scene/FloorView.h"
#include "scene/ModelChild.h"

#include <string>

namespace {

host::Transform *ChildTrans(host::GameObject *root, const char *path) {
    return ModelChild(root, path, "FactoryView");
}

// Floors 1-5 of the table use Floor_1, 6-10 Floor_2, and so on.
std::string FloorTemplateName(int tableFloorID) { return "Floor_" + std::to_string((tableFloorID + 4) / 5); }

} // namespace

FactoryView::FactoryView(host::GameObject *root)
    : ItemGO(root), Trans(root ? &root->GetTransform() : nullptr) {
    FloorParent = ChildTrans(root, "Floors");
    host::Transform *ui = ChildTrans(root, "FactoryUI");
    // Made even when the child is missing, with a null root, so the other methods can call
    // FactoryUI without a null test; coinPorxy below follows the same rule. The leading :: picks
    // the class, since the member has the same name.
    FactoryUI = std::make_unique<::FactoryUI>(ui ? ui->GetGameObject() : nullptr);
    Coin = ChildTrans(root, "Coin");
    coinPorxy = std::make_unique<CoinPorxy>(Coin ? Coin->GetGameObject() : nullptr);
    floorViewDic.reserve(10);
    floorViewList.reserve(10);
}

// Defaulted here because the unique_ptr members need the full types of FactoryUI, CoinPorxy and
// FloorView, which the header only declares.
FactoryView::~FactoryView() = default;

void FactoryView::SetData(::FactoryInfo *factoryInfo, bool showAnim, bool isRight,
                          std::function<void()> action) {
    FactoryInfo = factoryInfo;
    State = ItemState::InUse;
    CreateFloorView();
    FactoryUI->SetData(this, factoryInfo);
    // Moves the root to its start position before it is switched on, so the model does not appear
    // where its last slide left it.
    Show(showAnim, isRight, std::move(action));
    if (ItemGO) {
        ItemGO->SetActive(true);
    }
}

void FactoryView::Show(bool anim, bool right, std::function<void()> action) {
    if (!Trans) {
        return;
    }
    // Without anim the action is dropped uncalled, so a caller that waits for it must ask for the
    // slide.
    if (!anim) {
        moveTW.Kill();
        Trans->SetLocalPosition(glm::vec3(0.0f));
        return;
    }
    moveTW.Kill();
    Trans->SetLocalPosition({right ? offsetPosX : -offsetPosX, 0.0f, 0.0f});
    moveTW = host::TweenRunner::Main().LocalMoveX(*Trans, 0.0f, time);
    if (action) {
        moveTW.OnComplete(std::move(action));
    }
}

void FactoryView::HideFactoryView(bool anim, bool right) {
    if (!anim || !Trans) {
        ClearData();
        return;
    }
    moveTW.Kill();
    // The side is opposite to the one Show uses: with right true this view goes to -25 while the
    // next one comes in from +25, so both travel left.
    moveTW = host::TweenRunner::Main().LocalMoveX(*Trans, right ? -offsetPosX : offsetPosX, time);
    moveTW.OnComplete([this] { ClearData(); });
}

void FactoryView::ClearData() {
    moveTW.Kill();
    State = ItemState::None;
    FactoryUI->ClearData();
    for (auto &[id, view] : floorViewDic) {
        // Keeps each view in the idle list at most once, since TakeIdleView erases a single entry
        // for the view it hands out.
        if (std::find(floorViewList.begin(), floorViewList.end(), view) == floorViewList.end()) {
            floorViewList.push_back(view);
        }
    }
    floorViewDic.clear();
    for (FloorView *view : floorViewList) {
        view->ClearData();
    }
    if (ItemGO) {
        ItemGO->SetActive(false);
    }
}

// Reuses a view only for a floor of the same animal type and only while its FloorInfo is null. The
// view leaves the idle list here, so the caller must enter it in floorViewDic.
FloorView *FactoryView::TakeIdleView(const FloorInfo &floor) {
    for (auto it = floorViewList.begin(); it != floorViewList.end(); ++it) {
        if ((*it)->FloorInfo == nullptr && (*it)->AnimalType == floor.FactoryType) {
            FloorView *view = *it;
            floorViewList.erase(it);
            return view;
        }
    }
    return nullptr;
}

void FactoryView::CreateFloorView() {
    if (!FactoryInfo) {
        return;
    }
    for (const auto &floor : FactoryInfo->FloorDic()) {
        // Floors that are locked or already have a view are skipped, so this can run again on a
        // live factory and adds just what is new.
        if (floor->State != FloorState::Unlock || GetFloorViewWithID(floor->RefFloor->FloorID)) {
            continue;
        }
        FloorView *view = TakeIdleView(*floor);
        if (!view) {
            host::GameObject *o = ObjectPool::Instance().Get(
                "Floor", FloorTemplateName(floor->RefFloor->FloorID), FloorParent, false);
            if (!o) {
                continue; // the pool logged the missing template
            }
            m_floorViews.push_back(std::make_unique<FloorView>(o, floor->FactoryType));
            view = m_floorViews.back().get();
        }
        floorViewDic.emplace_back(floor->RefFloor->FloorID, view);
        view->SetData(floor.get(), FactoryViewMgr::FLOOR_HEIGHT);
    }
}

FloorView *FactoryView::GetFloorViewWithID(int floorID) const {
    for (const auto &[id, view] : floorViewDic) {
        if (id == floorID) {
            return view;
        }
    }
    return nullptr;
}

FloorView *FactoryView::GetFloorViewWithInfo(const FloorInfo *floorInfo) const {
    return floorInfo && floorInfo->RefFloor ? GetFloorViewWithID(floorInfo->RefFloor->FloorID) : nullptr;
}

void FactoryView::HideFloorView(int floorID) {
    for (auto it = floorViewDic.begin(); it != floorViewDic.end(); ++it) {
        if (it->first == floorID) {
            FloorView *view = it->second;
            view->ClearData();
            floorViewList.push_back(view);
            floorViewDic.erase(it);
            // The erase has invalidated the loop's iterator, so the search must end here.
            return;
        }
    }
}

void FactoryView::OnFloorShowFinish(const host::Transform *floor) {
    for (const auto &[id, view] : floorViewDic) {
        if (view->Trans == floor) {
            view->OnShowFinish();
            return;
        }
    }
}

void FactoryView::Update() {
    for (const auto &[id, view] : floorViewDic) {
        if (view->State == ItemState::InUse) {
            view->Update();
        }
    }
    coinPorxy->Update();
}

void FactoryView::RefreshSpeed() {
    for (const auto &[id, view] : floorViewDic) {
        view->RefreshAnimSpeed();
    }
}

void FactoryView::RefreshFloor() {
    FactoryUI->RefreshUI();
    for (const auto &[id, view] : floorViewDic) {
        if (view->FloorInfo && view->FloorInfo->State == FloorState::Unlock) {
            view->Refresh();
        }
    }
}

void FactoryView::RefreshUI() {
    FactoryUI->RefreshUI();
    for (const auto &[id, view] : floorViewDic) {
        view->RefreshUI();
    }
}

void FactoryView::RefreshUnlock() { FactoryUI->RefreshUnlock(); }

void FactoryView::GetCoin(const glm::vec3 &start, const glm::vec3 &end) { coinPorxy->GetCoin(start, end); }

void FactoryView::CollectCoin() { coinPorxy->Collect(); }
