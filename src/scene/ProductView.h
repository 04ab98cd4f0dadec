#pragma once
// ProductView: one product model riding a floor's belt, placed every frame
// from its item's Progress between the belt's two ends.
#include "economy/ItemState.h"
#include "host/ui/Tween.h"
#include "refdata/RefEnums.h"

#include <string>

namespace host {
class GameObject;
class Transform;
} // namespace host

class FloorInfo;
class ProductInfo;

class ProductView {
public:
    ProductView(host::GameObject *object, ProductType productType);

    // Puts the model on the belt for that item and grows it in over 0.5 s.
    void SetData(::ProductInfo *productInfo, host::Transform *start, host::Transform *target);
    void Update();
    void Refresh();
    void Complete() { ClearData(); }
    void ClearData();
    // start + (target - start) x clamp01(Progress).
    void SetPos();
    // Shows the child of the model's first child named after the kind (Egg, Milk, Wool).
    static void ShowKind(host::GameObject *object, ::ProductType productType);

    host::GameObject *ItemGO = nullptr;
    host::Transform *Trans = nullptr;
    std::string SID;
    ::FloorInfo *FloorInfo = nullptr;
    ::ProductInfo *ProductInfo = nullptr;
    ItemState State = ItemState::None;
    ::ProductType ProductType{};
    host::Transform *startPoint = nullptr;
    host::Transform *targetPoint = nullptr;
    host::Tween scaleTW;
};
