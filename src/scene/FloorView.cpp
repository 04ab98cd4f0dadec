/*
 * Turns a FloorInfo into what the player sees of one floor. SetData binds the floor and pairs its
 * in-use items with belt models, and Update moves those models each frame. ProductComplete swaps a
 * finished model for a pooled copy that rides the grinder route, and the end of that route calls
 * GetCoin, which pays the item. Belt models shuttle between productUseList and productWaitList
 * while m_productViews owns them. ClearData must settle the running routes and pop-ups before it
 * drops FloorInfo, because the payment goes through that pointer.
 */
#include "scene/FloorView.h"

#include "economy/BoostMgr.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "economy/ProductInfo.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "host/Log.h"
#include "host/Random.h"
#include "host/Services.h"
#include "host/physics/Collider.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "host/ui/Animator.h"
#include "host/ui/ParticleSystem.h"
#include "host/ui/TweenRunner.h"
#include "refdata/RefFloor.h"
#include "scene/AnimationEvent.h"
#include "scene/FloorUI.h"
#include "scene/FxEarnProxy.h"
#include "scene/ModelChild.h"
#include "scene/ProductMoveProxy.h"
#include "scene/ProductView.h"

#include <algorithm>
#include <string>

namespace {

// Place of the floor with index 0; SetData adds the height of higher floors to y.
constexpr glm::vec3 FLOOR_BASE{-1.177605f, -1.3f, -1.028187f};
constexpr glm::vec3 FLOOR_ANGLES{0.0f, -1.259f, 0.0f};
constexpr float ANIMAL_BOOST_SPEED = 3.6f;
constexpr float ANIMAL_SPEED_MUL = 1.2f;
// Product templates by floor position: Product_1 ... Product_10.
constexpr const char *PRODUCT_NAMES[] = {"Product_1", "Product_2", "Product_3", "Product_4", "Product_5",
                                         "Product_6", "Product_7", "Product_8", "Product_9", "Product_10"};

host::Transform *Child(host::GameObject *root, const char *path) {
    return ModelChild(root, path, "FloorView");
}

// A missing child gives null instead of a component, so every effect that uses one of these
// pointers tests it first.
template <class T> T *ChildComponent(host::GameObject *root, const char *path) {
    host::Transform *t = Child(root, path);
    return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
}

} // namespace

FloorView::FloorView(host::GameObject *root, FactoryType type)
    : ItemGO(root), Trans(root ? &root->GetTransform() : nullptr), AnimalType(type), animalType(type) {
    startPoint = Child(root, "StartPoint");
    targetPoint = Child(root, "TargetPoint");
    productsTR = Child(root, "Product");
    coinPos = Child(root, "CoinPos");
    endPos = Child(root, "EndPos");
    smashPos = Child(root, "SmashPos");
    animEarn = ChildComponent<host::Animator>(root, "coinCount");
    roadAnim = ChildComponent<host::Animator>(root, "road");
    machine = ChildComponent<host::Collider>(root, "road/Machine");
    fragFX = ChildComponent<host::ParticleSystem>(root, "FX_fragments");
    if (smashPos) {
        if (smashPos->ChildCount() != ROUTE_LENGTH) {
            host::Log::Error("FloorView: \"SmashPos\" needs exactly three route points");
        }
        for (int i = 0; i < ROUTE_LENGTH; ++i) {
            // A short route repeats its last point: with two children the points are 0, 1, 1.
            movePos[i] = smashPos->GetChild(std::min(i, smashPos->ChildCount() - 1));
        }
    }
    if (host::Transform *road = Child(root, "road")) {
        for (int i = 0; i < road->ChildCount(); ++i) {
            host::Transform *c = road->GetChild(i);
            // Child order is step order: ShowStepModel uses the position in this list as the step
            // number.
            if (c->GetGameObject()->Name().find("level") != std::string::npos) {
                stepModelList.push_back(c);
            }
        }
        // The build clip's end event needs a receiver beside the belt's animator.
        if (root && !root->GetComponentInChildren<AnimationEvent>(true)) {
            road->GetGameObject()->AddComponent<AnimationEvent>();
        }
    }
    // Looked up directly and not through Child, so a model without an animal logs no error.
    if (host::GameObject *a = root ? root->Find("animal") : nullptr) {
        animal = &a->GetTransform();
        animAnimal = a->GetComponentInChildren<host::Animator>(true);
    }
    host::Transform *ui = Child(root, "road/productLineUI");
    // Created even when the overlay root is missing, which lets the other methods call floorUI
    // without a null test.
    floorUI = std::make_unique<FloorUI>(ui ? ui->GetGameObject() : nullptr);
    productDic.reserve(16);
    productUseList.reserve(16);
    productWaitList.reserve(16);
    earnProxyList.reserve(8);
    m_routes.reserve(8);
}

// Defined here because the header only forward-declares FloorUI and ProductView, and unique_ptr
// needs the full types to delete them.
FloorView::~FloorView() = default;

// Returns the floor ID, which counts from 1, so callers subtract 1 to index PRODUCT_NAMES: ID 3
// picks Product_3. The height in SetData uses GetFloorIndex instead.
int FloorView::FloorIndex() const { return FloorInfo ? FloorInfo->GetFloorID() : 1; }

// Needs a non-null floor. FloorInfo is stored first because RefreshProductView reads it.
void FloorView::SetData(::FloorInfo *floorInfo, float heigh) {
    FloorInfo = floorInfo;
    floorUI->SetData(this, floorInfo);
    if (animEarn) {
        animEarn->GetGameObject()->SetActive(false);
    }
    if (Trans) {
        // With index 2 and heigh 3 the floor sits 6 above the base, at y = 4.7.
        Trans->SetLocalPosition(FLOOR_BASE + glm::vec3(0.0f, floorInfo->GetFloorIndex() * heigh, 0.0f));
        Trans->SetLocalEulerAngles(FLOOR_ANGLES);
    }
    m_refreshPending = true; // after one frame, once the model has settled in the scene
    State = ItemState::InUse;
    if (ItemGO) {
        ItemGO->SetActive(true);
    }
    RefreshProductView();
    if (floorInfo->isUnlock) {
        if (roadAnim) {
            roadAnim->Play("Show");
        }
        // The flag is used up here, so the build clip plays once and not on later showings of the
        // same floor.
        floorInfo->isUnlock = false;
    }
    if (machine) {
        // The machine's collider is off for floor ID 1 and on for the others.
        machine->SetEnabled(floorInfo->GetFloorID() != 1);
    }
}

void FloorView::ClearData() {
    floorUI->ClearData();
    productDic.clear();
    // Models are parked for the next showing, not destroyed. TakeProductView hands them out again
    // before it asks the pool.
    for (ProductView *view : productUseList) {
        view->ClearData();
        productWaitList.push_back(view);
    }
    productUseList.clear();
    // Items already in the grinder were seen entering it: credit them now, without coins.
    while (!m_routes.empty()) {
        // Abort takes the proxy off m_routes through OnRouteEnd, which is what ends this loop. It
        // credits through FloorInfo, so it has to run before that pointer is cleared.
        m_routes.back()->Abort();
    }
    while (!earnProxyList.empty()) {
        FxEarnProxy *proxy = earnProxyList.back();
        proxy->ClearData(); // removes itself from the list
        // A proxy that is already inactive returns early from ClearData and never calls HideEarn.
        // Removing it here keeps the loop from running forever.
        if (!earnProxyList.empty() && earnProxyList.back() == proxy) {
            earnProxyList.pop_back();
        }
    }
    FloorInfo = nullptr;
    State = ItemState::None;
    // Cancels a first refresh that has not run yet.
    m_refreshPending = false;
    if (Trans) {
        Trans->SetLocalPosition(glm::vec3(0.0f));
    }
    if (ItemGO) {
        ItemGO->SetActive(false);
    }
}

void FloorView::Update() {
    if (m_refreshPending) {
        m_refreshPending = false;
        Refresh();
    }
    for (ProductView *view : productUseList) {
        if (view->State == ItemState::InUse) {
            view->Update();
        }
    }
}

void FloorView::Refresh() {
    if (!FloorInfo) {
        return;
    }
    floorUI->Refresh();
    RefreshAnimSpeed();
    ShowStepModel();
}

void FloorView::RefreshUI() {
    if (FloorInfo) {
        floorUI->Refresh();
    }
}

void FloorView::RefreshAnimSpeed() {
    if (!animAnimal || !FloorInfo) {
        return;
    }
    animAnimal->speed = FactoryMgr::Instance().BoostOpen() ? ANIMAL_BOOST_SPEED
                                                           : FloorInfo->ConveyorSpeedMul * ANIMAL_SPEED_MUL;
    animAnimal->SetBool("Eating", FloorInfo->Level() < HIDE_ANIM_LEVEL);
}

void FloorView::ShowStepModel() {
    if (!FloorInfo || stepModelList.empty()) {
        return;
    }
    int level = FloorInfo->Level();
    // One step per five levels, except that 25 to 29 stay on step 4: level 12 gives 2, level 27
    // gives 4 and level 30 gives 6. The clamp below then holds the result to the step models the
    // template has.
    int s = level >= 25 && level <= 29 ? 4 : level / 5;
    s = std::clamp(s, 0, static_cast<int>(stepModelList.size()) - 1);
    for (size_t i = 0; i < stepModelList.size(); ++i) {
        stepModelList[i]->GetGameObject()->SetActive(static_cast<int>(i) == s);
    }
    // The pop plays only when the step changes. As index starts at 0, a floor first shown at step
    // 0 appears without it.
    if (s != index) {
        index = s;
        PopStepModel(stepModelList[s]);
    }
    curStep = stepModelList[s];
    // Runs even when the step is unchanged, since the animation speed follows the level itself.
    FreshStepAnim();
}

void FloorView::PopStepModel(host::Transform *model) {
    host::TweenRunner &tweens = host::TweenRunner::Main();
    if (host::Transform *grinder = model->Find("Grinder")) {
        for (int i = 0; i < grinder->ChildCount(); ++i) {
            host::Transform *part = grinder->GetChild(i)->GetChild(0);
            if (!part) {
                continue;
            }
            // The resting scale must be read before it is zeroed, as both tweens aim from it. A
            // part of scale 1 grows from 0 to 1.2 in 0.2 s, then settles at 1 in 0.1 s. The
            // callback runs after this method has returned, so it captures by value.
            glm::vec3 s0 = part->LocalScale();
            part->SetLocalScale(glm::vec3(0.0f));
            tweens.Scale(*part, s0 + glm::vec3(0.2f), 0.2f).OnComplete([part, s0] {
                host::TweenRunner::Main().Scale(*part, s0, 0.1f);
            });
        }
    }
    if (host::Transform *plane = model->Find("plane")) {
        glm::vec3 s0 = plane->LocalScale();
        plane->SetLocalScale(glm::vec3(0.0f));
        tweens.Scale(*plane, s0, 0.2f);
    }
}

void FloorView::FreshStepAnim() {
    host::Transform *grinder = curStep ? curStep->Find("Grinder") : nullptr;
    if (!grinder) {
        return;
    }
    // Level 10 gives 1.6 and level 50 gives 4. FloorInfo is not tested here because ShowStepModel
    // has already done so.
    float speed = 1.0f + static_cast<float>(FloorInfo->Level()) / 25.0f * 1.5f;
    m_animScratch.clear();
    grinder->GetGameObject()->GetComponentsInChildren<host::Animator>(m_animScratch, true);
    for (host::Animator *anim : m_animScratch) {
        anim->speed = speed;
    }
}

// Matches by address; null means the item has no model on the belt.
ProductView *FloorView::GetProductView(const ProductInfo *item) const {
    for (const auto &[info, view] : productDic) {
        if (info == item) {
            return view;
        }
    }
    return nullptr;
}

// Reuses the longest-waiting model and creates one only when none waits. Creating reads FloorInfo,
// so a floor must be set. Returns null if the pool gives no object.
ProductView *FloorView::TakeProductView() {
    if (!productWaitList.empty()) {
        ProductView *view = productWaitList.front();
        productWaitList.erase(productWaitList.begin());
        return view;
    }
    host::GameObject *o =
        ObjectPool::Instance().Get("Product", PRODUCT_NAMES[FloorIndex() - 1], productsTR, false);
    if (!o) {
        return nullptr;
    }
    m_productViews.push_back(std::make_unique<ProductView>(o, FloorInfo->RefFloor->ProductType));
    return m_productViews.back().get();
}

// May be called repeatedly: items that already have a model are skipped, so only new ones get one.
void FloorView::RefreshProductView() {
    if (!FloorInfo) {
        return;
    }
    for (ProductInfo *item : FloorInfo->productInfoList) {
        if (item->State != ItemState::InUse || GetProductView(item)) {
            continue;
        }
        ProductView *view = TakeProductView();
        if (!view) {
            // The items left over keep no entry in productDic, so a later call tries them again.
            return;
        }
        productUseList.push_back(view);
        productDic.emplace_back(item, view);
        view->SetData(item, startPoint, targetPoint);
    }
}

void FloorView::ProductComplete(ProductInfo *item) {
    auto it =
        std::find_if(productDic.begin(), productDic.end(), [item](const auto &p) { return p.first == item; });
    if (it == productDic.end()) {
        return; // no model: not on screen, so nothing is credited
    }
    ProductView *view = it->second;
    productDic.erase(it);
    // Must come before Complete, because the copy takes its position, angles and scale from the
    // belt model as it stands now.
    ProductSmashMove(view);
    view->Complete();
    productUseList.erase(std::remove(productUseList.begin(), productUseList.end(), view),
                         productUseList.end());
    // The belt model is free for the next item at once; the copy alone travels through the
    // grinder.
    productWaitList.push_back(view);
}

void FloorView::ProductSmashMove(ProductView *view) {
    host::GameObject *copy =
        ObjectPool::Instance().Get("Product", PRODUCT_NAMES[FloorIndex() - 1], productsTR, false);
    if (!copy || !view->Trans) {
        // Without the copy the credit must not be lost.
        GetCoin();
        return;
    }
    ProductView::ShowKind(copy, view->ProductType);
    host::Transform &t = copy->GetTransform();
    t.SetPosition(view->Trans->Position());
    t.SetLocalEulerAngles(view->Trans->LocalEulerAngles());
    t.SetLocalScale(view->Trans->LocalScale());
    host::Transform *from = view->Trans->GetChild(0);
    host::Transform *to = t.GetChild(0);
    // The first child has its own pose on the belt, so it is copied too; otherwise the item would
    // visibly jump at the handover.
    if (from && to) {
        to->SetLocalEulerAngles(from->LocalEulerAngles());
        to->SetLocalPosition(from->LocalPosition());
    }
    auto *proxy = copy->GetComponent<ProductMoveProxy>();
    // A pooled object may still carry the proxy from an earlier trip, so one is added only if
    // absent.
    if (!proxy) {
        proxy = copy->AddComponent<ProductMoveProxy>();
    }
    proxy->SetMove(movePos, this, [this] { GetCoin(); });
    // Listed until OnRouteEnd, so that ClearData can find and settle copies still on their way.
    m_routes.push_back(proxy);
}

void FloorView::OnRouteEnd(ProductMoveProxy *proxy) {
    m_routes.erase(std::remove(m_routes.begin(), m_routes.end(), proxy), m_routes.end());
}

void FloorView::GetCoin() {
    if (!FloorInfo) {
        return;
    }
    // The credit comes before the marker test: a model without coin points loses the flying coins
    // but not the money.
    FloorInfo->AddCoin();
    if (!coinPos || !endPos) {
        return;
    }
    host::Random &rng = host::Services::Get().Rng();
    int n = rng.Range(1, 4);
    glm::vec3 end = endPos->Position();
    for (int i = 0; i < n; ++i) {
        // Each coin starts up to 0.15 to either side of the marker, while all of them fly to the
        // same end point.
        glm::vec3 start = coinPos->Position() + glm::vec3(rng.Range(-0.15f, 0.15f), 0.0f, 0.0f);
        Send::SendMsg(SendType::GetCoin, {start, end});
    }
}

// The floor's own "coinCount" object stays hidden and serves as the position and angle for pooled
// pop-ups. A random sideways shift of up to 0.25 keeps pop-ups in quick succession from covering
// each other exactly.
void FloorView::ShowEarn(double gain) {
    host::Transform *marker = animEarn ? animEarn->GetTransform() : nullptr;
    host::GameObject *o = ObjectPool::Instance().Get("Particle", "coinCount", nullptr, false);
    if (!o) {
        return;
    }
    if (marker) {
        float dx = host::Services::Get().Rng().Range(-0.25f, 0.25f);
        o->GetTransform().SetPosition(marker->Position() + glm::vec3(dx, 0.0f, 0.0f));
        o->GetTransform().SetLocalEulerAngles(marker->LocalEulerAngles());
    }
    auto *proxy = o->GetComponent<FxEarnProxy>();
    if (!proxy) {
        proxy = o->AddComponent<FxEarnProxy>();
    }
    proxy->SetData(gain, this);
    earnProxyList.push_back(proxy);
}

// Only forgets the pop-up; the proxy returns itself to the pool.
void FloorView::HideEarn(FxEarnProxy *proxy) {
    earnProxyList.erase(std::remove(earnProxyList.begin(), earnProxyList.end(), proxy), earnProxyList.end());
}

// Called by the route proxy at the second and third points, not at the first.
void FloorView::PlayFrag() {
    if (fragFX) {
        fragFX->Play();
    }
}

void FloorView::OnShowFinish() {
    // A clip that ends after ClearData announces nothing, as the floor is gone by then.
    if (FloorInfo) {
        Send::SendMsg(SendType::ShowNewFloor, {FloorInfo});
    }
}
