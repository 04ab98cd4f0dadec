#pragma once
// FloorView: one built floor on screen: the belt with its product models, the
// grinder whose step model grows with the level, the grinder route that turns
// a finished item into cash (FloorInfo.AddCoin), the earn pop-ups, the animal
// and the floor overlay.
//
// Template contract (child paths): "coinCount" (earn marker, animator),
// "StartPoint", "TargetPoint", "Product", "road" (animator with a "Show" state),
// "CoinPos", "EndPos", "road/Machine" (collider), "SmashPos" (three children:
// the grinder route in order), "FX_fragments" (particles), "road/productLineUI"
// (the overlay's root), "animal" (the animal model, with an animator), and the
// step models: the children of "road" whose names contain "level", each with
// "Grinder" (children with an animator and a first child to scale) and "plane".
#include "economy/ItemState.h"
#include "refdata/RefEnums.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace host {
class Animator;
class Collider;
class GameObject;
class ParticleSystem;
class Transform;
} // namespace host

class FloorInfo;
class FloorUI;
class FxEarnProxy;
class ProductInfo;
class ProductMoveProxy;
class ProductView;

class FloorView {
public:
    // Above this level the animal stops eating and idles.
    static constexpr int HIDE_ANIM_LEVEL = 15;
    static constexpr int ROUTE_LENGTH = 3;

    FloorView(host::GameObject *root, FactoryType animalType);
    ~FloorView();
    FloorView(const FloorView &) = delete;
    FloorView &operator=(const FloorView &) = delete;

    // Showing: places the floor at its slot (index x heigh) and fills the belt.
    void SetData(::FloorInfo *floorInfo, float heigh);
    void ClearData();

    // Frame: belt models follow their items (and the delayed first refresh runs).
    void Update();
    // Overlay, animal and step model; RefreshUI the overlay only.
    void Refresh();
    void RefreshUI();
    void RefreshAnimSpeed();
    void ShowStepModel();

    // Items
    void RefreshProductView();
    void ProductComplete(ProductInfo *item);
    // End of the grinder route: credit the item and throw one to four coins.
    void GetCoin();

    // Effects
    void ShowEarn(double gain);
    // A route copy finished (or was cut short): it is no longer this floor's.
    void OnRouteEnd(ProductMoveProxy *proxy);
    void HideEarn(FxEarnProxy *proxy);
    void PlayFrag();
    void OnShowFinish();

    ProductView *GetProductView(const ProductInfo *item) const;
    int StepIndex() const { return index; }

    host::GameObject *ItemGO = nullptr;
    host::Transform *Trans = nullptr;
    FactoryType AnimalType{};
    ::FloorInfo *FloorInfo = nullptr;
    ItemState State = ItemState::None;
    std::unique_ptr<FloorUI> floorUI;
    host::Transform *startPoint = nullptr;
    host::Transform *targetPoint = nullptr;
    host::Transform *productsTR = nullptr;
    host::Transform *animal = nullptr;
    host::Animator *animAnimal = nullptr;
    host::Animator *animEarn = nullptr;
    FactoryType animalType{};
    std::vector<host::Transform *> stepModelList;
    std::vector<FxEarnProxy *> earnProxyList;
    // Item -> belt model (a flat list: the belt holds a handful; no allocation once warm).
    std::vector<std::pair<ProductInfo *, ProductView *>> productDic;
    std::vector<ProductView *> productUseList;
    std::vector<ProductView *> productWaitList;
    host::Animator *roadAnim = nullptr;
    int index = 0;
    host::Transform *coinPos = nullptr;
    host::Transform *endPos = nullptr;
    host::Collider *machine = nullptr;
    host::Transform *smashPos = nullptr;
    std::array<host::Transform *, ROUTE_LENGTH> movePos{};
    host::ParticleSystem *fragFX = nullptr;
    host::Transform *curStep = nullptr;

private:
    void ProductSmashMove(ProductView *view);
    void FreshStepAnim();
    void PopStepModel(host::Transform *model);
    ProductView *TakeProductView();
    int FloorIndex() const;

    std::vector<std::unique_ptr<ProductView>> m_productViews; // every belt model this floor made
    std::vector<ProductMoveProxy *> m_routes;                 // copies on the grinder route
    std::vector<host::Animator *> m_animScratch;
    bool m_refreshPending = false; // Refresh one frame after SetData
};
