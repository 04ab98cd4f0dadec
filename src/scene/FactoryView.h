#pragma once
// FactoryView: the scene object of one factory: the building, a stack of floor
// views (one per built floor, FLOOR_HEIGHT apart), the overlay that offers the
// next floor to build and the coin pile in front. It slides in and out
// sideways on navigation and keeps its floor views idle for the next showing,
// so showing a factory again makes no new models.
//
// Template contract: children "Floors" (parent of the floor models),
// "FactoryUI" (the overlay's root) and "Coin" (the pile root).
#include "economy/ItemState.h"
#include "host/ui/Tween.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace host {
class GameObject;
class Transform;
} // namespace host

class CoinPorxy;
class FactoryInfo;
class FactoryUI;
class FloorInfo;
class FloorView;

class FactoryView {
public:
    explicit FactoryView(host::GameObject *root);
    ~FactoryView();
    FactoryView(const FactoryView &) = delete;
    FactoryView &operator=(const FactoryView &) = delete;

    // Showing and hiding
    void SetData(::FactoryInfo *factoryInfo, bool showAnim, bool isRight, std::function<void()> action);
    // With anim: slides in from x = +25 (right) or -25 in 0.25 s, then runs action.
    void Show(bool anim, bool right, std::function<void()> action);
    // With anim: slides out to the left (right) or right, then clears.
    void HideFactoryView(bool anim, bool right);
    void ClearData();

    // Floors
    void CreateFloorView();
    FloorView *GetFloorViewWithID(int floorID) const;
    FloorView *GetFloorViewWithInfo(const FloorInfo *floorInfo) const;
    void HideFloorView(int floorID);
    void OnFloorShowFinish(const host::Transform *floor);

    // Frame and refreshes
    void Update();
    void RefreshSpeed();
    void RefreshFloor();
    void RefreshUI();
    void RefreshUnlock();
    void RefreshIncome() {}
    void RefreshCollectCoin() {}

    // Coin pile
    void GetCoin(const glm::vec3 &start, const glm::vec3 &end);
    void CollectCoin();

    host::GameObject *ItemGO = nullptr;
    host::Transform *Trans = nullptr;
    ::FactoryInfo *FactoryInfo = nullptr;
    std::unique_ptr<::FactoryUI> FactoryUI;
    ItemState State = ItemState::None;
    host::Transform *FloorParent = nullptr;
    float offsetPosX = 25.0f;
    float time = 0.25f;
    host::Tween moveTW;
    // Views of the built floors by FloorID, in floor order (a flat list: no allocation once warm).
    std::vector<std::pair<int, FloorView *>> floorViewDic;
    std::vector<FloorView *> floorViewList; // idle views kept for reuse
    host::Transform *Coin = nullptr;
    std::unique_ptr<CoinPorxy> coinPorxy;

    // Every floor view this factory made, idle or not.
    const std::vector<std::unique_ptr<FloorView>> &AllFloorViews() const { return m_floorViews; }

private:
    FloorView *TakeIdleView(const FloorInfo &floor);
    std::vector<std::unique_ptr<FloorView>> m_floorViews;
};
