/*
 * Keeps one scene object on the straight line between two transforms, at the point given by an
 * item's Progress. SetData stores the item and both ends, places the object, starts its scale
 * tween and only then activates it; Update repeats the placement. ClearData drops the item, which
 * makes SetPos do nothing until the next SetData.
 */
#include "scene/ProductView.h"

#include "economy/ProductInfo.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "host/ui/TweenRunner.h"

#include <algorithm>

namespace {
const char *KindName(ProductType type) {
    switch (type) {
    case ProductType::Milk:
        return "Milk";
    case ProductType::Wool:
        return "Wool";
    default:
        return "Egg";
    }
}
} // namespace

ProductView::ProductView(host::GameObject *object, ::ProductType productType)
    : ItemGO(object), Trans(&object->GetTransform()), ProductType(productType) {
    ShowKind(object, productType);
}

void ProductView::ShowKind(host::GameObject *object, ::ProductType productType) {
    host::GameObject *item = object ? object->GetChild(0) : nullptr;
    if (!item) {
        return;
    }
    const char *wanted = KindName(productType);
    for (int i = 0; i < item->ChildCount(); ++i) {
        host::GameObject *kind = item->GetChild(i);
        kind->SetActive(kind->Name() == wanted);
    }
}

void ProductView::SetData(::ProductInfo *productInfo, host::Transform *start, host::Transform *target) {
    ProductInfo = productInfo;
    FloorInfo = productInfo->FloorInfo;
    SID = productInfo->SID;
    startPoint = start;
    targetPoint = target;
    State = ItemState::InUse;
    // Placed before activation, so the object does not appear where its last item left it.
    SetPos();
    Refresh();
    ItemGO->SetActive(true);
}

void ProductView::Update() { SetPos(); }

void ProductView::Refresh() {
    // Killed first, so two tweens never drive the same scale.
    scaleTW.Kill();
    scaleTW = host::TweenRunner::Main().Scale(*Trans, glm::vec3(1.0f), 0.5f);
}

void ProductView::ClearData() {
    ProductInfo = nullptr;
    FloorInfo = nullptr;
    scaleTW.Kill();
    ItemGO->SetActive(false);
    State = ItemState::None;
}

void ProductView::SetPos() {
    if (!ProductInfo || !startPoint || !targetPoint) {
        return;
    }
    glm::vec3 a = startPoint->Position();
    glm::vec3 b = targetPoint->Position();
    // With the ends at x = 0 and x = 10, Progress 0.25 gives 2.5, and 1.3 is clamped to give 10.
    Trans->SetPosition(a + (b - a) * std::clamp(ProductInfo->Progress, 0.0f, 1.0f));
}
