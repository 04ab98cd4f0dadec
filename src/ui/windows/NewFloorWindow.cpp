/*
 * Presents a new floor with the animal model of its product and closes on OK, after an
 * interstitial where one is due. SetData picks the model by name among those already made and asks
 * MakeModel for a pooled copy when none fits. The models stay in chickenList between showings,
 * switched on or off as needed. The chosen model's animator is kept in anim.
 */
#include "ui/windows/NewFloorWindow.h"

#include "ads/AdManager.h"
#include "economy/FloorInfo.h"
#include "framework/ObjectPool.h"
#include "host/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/Layers.h"
#include "host/scene/Transform.h"
#include "host/ui/Animator.h"
#include "host/ui/Button.h"
#include "ui/ChildPath.h"

#include <string>

namespace {
constexpr ChildPath<> ANIMAL_MODEL_PARENT{"Root/Model"};
constexpr ChildPath<host::Button> BTN_OK{"Root/btnOK"};
// The object pool's folder of the animal models.
constexpr const char *MODEL_POOL = "Modles";
} // namespace

std::span<const ChildControl> NewFloorWindow::ChildControls() const {
    static const ChildControl controls[] = {ANIMAL_MODEL_PARENT, BTN_OK};
    return controls;
}

void NewFloorWindow::InitCtrl() {
    host::GameObject *go = GetGameObject();
    host::GameObject *parent = ANIMAL_MODEL_PARENT.Bind(go);
    animalModelParent = parent != nullptr ? &parent->GetTransform() : nullptr;
    btnOK = BTN_OK.Bind(go);
}

void NewFloorWindow::SetData(FloorInfo *info) {
    // A null floor is logged and changes nothing, so the former floor and model stay set.
    if (info == nullptr) {
        host::Log::Error("FloorInfo is null!");
        return;
    }
    floorInfo = info;
    FloorID = info->GetFloorID();
    const std::string modelName = "Model_" + std::to_string(info->GetProductID());
    // Pooled copies carry the template name plus "(Clone)".
    const std::string copyName = modelName + "(Clone)";
    host::Transform *shown = nullptr;
    for (host::Transform *model : chickenList) {
        // For product 3 the name sought is "Model_3(Clone)". The loop runs to the end even after a
        // match, because it also switches off the models that do not fit.
        const bool match = model->GetGameObject()->Name() == copyName;
        model->GetGameObject()->SetActive(match);
        shown = match ? model : shown;
    }
    if (shown == nullptr) {
        shown = MakeModel(modelName);
        if (shown == nullptr) {
            return;
        }
    }
    anim = shown->GetGameObject()->GetComponentInChildren<host::Animator>(true);
}

host::Transform *NewFloorWindow::MakeModel(const std::string &modelName) {
    if (animalModelParent == nullptr) {
        return nullptr;
    }
    host::GameObject *copy = ObjectPool::Instance().Get(MODEL_POOL, modelName, animalModelParent, false);
    if (copy == nullptr) {
        return nullptr;
    }
    host::Transform &tr = copy->GetTransform();
    // The model is named by product but its place by floor: product 3 on floor 5 takes its pose
    // from the child "Model_5". SetData must therefore set FloorID before it calls MakeModel.
    const host::GameObject *place =
        animalModelParent->GetGameObject()->Find("Model_" + std::to_string(FloorID));
    tr.SetLocalPosition(place != nullptr ? place->GetTransform().LocalPosition() : glm::vec3(0.0f));
    // glm::quat takes w first, so this fallback is the identity, no rotation.
    tr.SetLocalRotation(place != nullptr ? place->GetTransform().LocalRotation() : glm::quat(1, 0, 0, 0));
    tr.SetLocalScale(glm::vec3(1.0f));
    copy->SetLayerRecursively(host::Layers::UI);
    chickenList.push_back(&tr);
    return &tr;
}

void NewFloorWindow::OnOpen() {
    if (anim != nullptr) {
        anim->SetBool("IsIdle", true);
    }
}

std::span<const WindowWire<NewFloorWindow>> NewFloorWindow::Wires() const {
    static constexpr WindowWire<NewFloorWindow> wires[] = {{BTN_OK, &NewFloorWindow::OnOKClick}};
    return wires;
}

void NewFloorWindow::OnOKClick() {
    // The first floor, and floors paid for with an ad, are never followed by an interstitial.
    if (FloorID > 1 && floorInfo != nullptr && !floorInfo->IsAdUnlock) {
        AdManager::Instance().ShowInterstitialAD();
    }
    // The window does not own the floor. With the pointer cleared, an OK before the next SetData
    // shows no interstitial.
    floorInfo = nullptr;
    CloseWindow();
}
