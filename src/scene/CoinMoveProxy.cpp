/*
 * Steps an active flight toward its end point each frame and, on arrival, clears the flight's
 * state before running the callback.
 */
#include "scene/CoinMoveProxy.h"

#include "economy/FactoryMgr.h"
#include "host/scene/Transform.h"

#include <glm/geometric.hpp>

void CoinMoveProxy::StartMove(const glm::vec3 &end, std::function<void()> onArrive) {
    endPos = end;
    action = std::move(onArrive);
    isStart = true;
}

void CoinMoveProxy::Update(float deltaTime) {
    if (!isStart) {
        return;
    }
    host::Transform &tr = *GetTransform();
    const glm::vec3 pos = tr.Position();
    const glm::vec3 toEnd = endPos - pos;
    const float distance = glm::length(toEnd);
    const float step = speed * deltaTime * FactoryMgr::Instance().GetBoostSpeedMul();
    // A step that would reach or pass the end lands exactly on it. This also covers a coin already
    // there: distance 0 takes the first branch, so there is no division by zero.
    const glm::vec3 next = step >= distance ? endPos : pos + toEnd / distance * step;
    tr.SetPosition(next);
    if (glm::distance(next, endPos) >= ARRIVE_DISTANCE) {
        return;
    }
    isStart = false;
    // The callback may recycle this coin and start it again, so it runs from a moved-out copy.
    std::function<void()> arrived = std::move(action);
    action = nullptr;
    if (arrived) {
        arrived();
    }
}
