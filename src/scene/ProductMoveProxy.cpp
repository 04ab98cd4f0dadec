/*
 * Moves an item copy from point to point, one straight leg at a time. Update either advances the
 * current leg or, once close enough, lets ReachPoint start the next one. The route ends through
 * Finish, which restores and recycles the copy; a full run then calls the action, while Abort
 * credits the floor directly.
 */
#include "scene/ProductMoveProxy.h"

#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "framework/ObjectPool.h"
#include "host/Random.h"
#include "host/Services.h"
#include "host/scene/GameObject.h"
#include "host/scene/TemplateFields.h"
#include "host/scene/Transform.h"
#include "scene/FloorView.h"

#include <algorithm>

namespace {
constexpr float ARRIVE_DISTANCE = 0.1f;
constexpr float FIRST_LEGS = 0.125f; // of productTime: to the first and the second point
constexpr float LAST_LEG = 0.25f;    // to the third

float BoostFactor() { return FactoryMgr::Instance().GetBoostSpeedMul(); }
} // namespace

void ProductMoveProxy::ReadFields(host::TemplateFields &f) {
    f.Get("shakeRate", shakeRate);
    f.Get("shakeTime", shakeTime);
    f.Get("shakeDertaTime", shakeDertaTime);
}

// Zero without a floor, which makes a leg complete in a single step.
float ProductMoveProxy::ProductTime() const {
    return floorView && floorView->FloorInfo ? floorView->FloorInfo->productTime : 0.0f;
}

// Resets the progress of any earlier trip, since copies are pooled. The object must already be in
// place, as the first leg starts from its current position.
void ProductMoveProxy::SetMove(const Route &route, FloorView *view, std::function<void()> onEnd) {
    curTime = 0;
    isStart = true;
    target = route;
    index = 0;
    floorView = view;
    action = std::move(onEnd);
    host::Transform *self = GetTransform();
    movePos = target[0] ? target[0]->Position() : self->Position();
    startPos = self->Position();
    child = self->GetChild(0);
    startRotate = child ? child->LocalEulerAngles() : glm::vec3(0.0f);
    oriPosition = child ? child->LocalPosition() : glm::vec3(0.0f);
    moveTime = ProductTime() * FIRST_LEGS;
    m_shakeLeft = 0;
}

void ProductMoveProxy::Update(float dt) {
    UpdateShake(dt);
    if (!isStart) {
        return;
    }
    float b = BoostFactor();
    host::Transform *self = GetTransform();
    glm::vec3 pos = self->Position();
    if (glm::distance(pos, movePos) > ARRIVE_DISTANCE) {
        // The boost speeds up the clock, not the path: with a productTime of 8 the first leg takes
        // 1 s, or 0.5 s at a boost of 2.
        curTime = std::min(curTime + dt * b, moveTime);
        float t = moveTime > 0 ? std::clamp(curTime / moveTime, 0.0f, 1.0f) : 1.0f;
        self->SetPosition(startPos + (movePos - startPos) * t);
        return;
    }
    ReachPoint(b);
}

void ProductMoveProxy::ReachPoint(float b) {
    // The next leg starts from where the copy really is, which may be up to 0.1 short of the
    // point, so it does not jump.
    startPos = GetTransform()->Position();
    curTime = 0;
    index += 1;
    StartShake(b);
    if (index == 1) {
        moveTime = ProductTime() * FIRST_LEGS;
    } else {
        if (floorView) {
            floorView->PlayFrag();
        }
        moveTime = ProductTime() * LAST_LEG;
    }
    if (index < ROUTE_LENGTH) {
        movePos = target[index] ? target[index]->Position() : startPos;
        return;
    }
    // Finish comes first, so the copy has left the floor's route list before the action pays for
    // it.
    Finish();
    if (action) {
        action();
    }
}

void ProductMoveProxy::Abort() {
    if (!isStart) {
        return;
    }
    // Finish leaves floorView set, so the credit below can still reach the floor. The action is
    // not run, or the item would be paid twice.
    Finish();
    if (floorView && floorView->FloorInfo) {
        floorView->FloorInfo->AddCoin();
    }
}

// Off the route: the child is put back as it was and the copy returns to its pool.
void ProductMoveProxy::Finish() {
    isStart = false;
    m_shakeLeft = 0;
    if (child) {
        child->SetLocalEulerAngles(startRotate);
        child->SetLocalPosition(oriPosition);
    }
    if (floorView) {
        floorView->OnRouteEnd(this);
    }
    ObjectPool::Instance().Recycle(GetGameObject(), false);
}

void ProductMoveProxy::StartShake(float b) {
    // A boost of 2 halves a 0.5 s shake to 0.25 s; zero or less counts as 1 to avoid a bad
    // division.
    float f = b > 0 ? b : 1.0f;
    m_shakeLeft = shakeTime / f;
    m_shakeStep = shakeDertaTime / f;
    m_shakeNext = 0;
    curShakeTime = 0;
}

void ProductMoveProxy::UpdateShake(float dt) {
    if (m_shakeLeft <= 0 || !child) {
        return;
    }
    curShakeTime += dt;
    m_shakeLeft -= dt;
    if (m_shakeLeft <= 0) {
        // The last step puts the child back exactly at its resting place.
        child->SetLocalPosition(oriPosition);
        return;
    }
    m_shakeNext -= dt;
    if (m_shakeNext > 0) {
        return;
    }
    // Adding to the remainder, not resetting it, keeps the average step rate steady across uneven
    // frames.
    m_shakeNext += m_shakeStep;
    host::Random &rng = host::Services::Get().Rng();
    glm::vec3 offset{rng.Range(-shakeRate.x, shakeRate.x), 0.0f, rng.Range(-shakeRate.z, shakeRate.z)};
    // Offsets start from the resting place each time, so they never add up to a drift.
    child->SetLocalPosition(oriPosition + offset);
}
