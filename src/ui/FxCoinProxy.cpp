/*
 * Flies an icon in two legs. SetData sets the sprite and size and must come before Spawn, which
 * moves the icon to a random point around its origin; the end of that tween sets canCollect and
 * calls Collect, which flies to the target and ends in ClearData. A Collect call during the first
 * leg does nothing.
 */
#include "ui/FxCoinProxy.h"

#include "framework/ObjectPool.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "host/ui/Image.h"
#include "host/ui/TweenRunner.h"

#include <glm/geometric.hpp>

void FxCoinProxy::Awake() { imgCoin = IMG_ICON.Bind(GetGameObject()); }

void FxCoinProxy::SetData(std::string_view iconStr) {
    // Covers a SetData call that comes before Awake.
    if (imgCoin == nullptr) {
        imgCoin = IMG_ICON.Bind(GetGameObject());
    }
    if (imgCoin != nullptr) {
        imgCoin->SetSprite("UI", std::string(iconStr));
    }
    canCollect = false;
    GetGameObject()->SetActive(true);
    // Any other icon name keeps the size from the previous use.
    if (iconStr == "coin_02a") {
        size = 1.0f;
    } else if (iconStr == "diamond_11") {
        size = 2.56f;
    }
}

void FxCoinProxy::Spawn(const glm::vec3 &spawn, const glm::vec3 &target, float radius) {
    // An earlier flight of this icon must not finish (and recycle it) in the middle of this one.
    tweener.Kill();
    host::Transform &tr = *GetTransform();
    tr.SetPosition(spawn);
    spawnPos = spawn;
    targetPos = target;
    tr.SetLocalScale(glm::vec3(size));
    const int angle = ToolMgr::RangeWithMax(0, 360);
    flyPos =
        ToolMgr::GetRotPos(spawn + glm::vec3(0.0f, radius, 0.0f), spawn, static_cast<float>(angle), false);
    // Time grows with distance: a burst of 2 units takes 1 second.
    const float duration = glm::distance(spawn, flyPos) * 0.5f;
    tweener = host::TweenRunner::Main().Move(tr, flyPos, duration);
    tweener.OnComplete([this] {
        canCollect = true;
        Collect();
    });
}

void FxCoinProxy::Collect() {
    if (!canCollect) {
        return;
    }
    // Cleared at once, so a touch during the flight cannot restart it.
    canCollect = false;
    tweener.Kill();
    host::Transform &tr = *GetTransform();
    // Constant speed: 10 units at speed 5 take 2 seconds.
    const float duration = glm::distance(tr.Position(), targetPos) / speed;
    tweener = host::TweenRunner::Main().Move(tr, targetPos, duration);
    tweener.OnComplete([this] { ClearData(); });
}

void FxCoinProxy::ClearData() {
    // Killed first, so a flight still running cannot complete and recycle the icon a second time.
    tweener.Kill();
    tweener = {};
    ObjectPool::Instance().Recycle(GetGameObject(), true);
    GetGameObject()->SetActive(false);
}
