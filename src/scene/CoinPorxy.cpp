/*
 * Takes each coin from throw to rest through a chain of lists. GetCoin records a flight in
 * flyingList, and Land swaps the flying model for a pooled physical body, which goes to
 * landingList if counted and to extraList if not. Update moves landed coins on to coinInfoList
 * after their wait, and Settle turns resting ones into static models in coinList. Collect empties
 * the counted lists, resets curNum and sets isCollect, which lets UpdateExtra turn uncounted coins
 * into counted ones.
 */
#include "scene/CoinPorxy.h"

#include "economy/FactoryMgr.h"
#include "framework/ObjectPool.h"
#include "framework/Util.h"
#include "host/GameTime.h"
#include "host/Random.h"
#include "host/Services.h"
#include "host/physics/Rigidbody.h"
#include "host/scene/GameObject.h"
#include "host/scene/Layers.h"
#include "host/scene/Transform.h"
#include "host/ui/TweenRunner.h"
#include "scene/CoinMoveProxy.h"

#include <glm/geometric.hpp>

namespace {
constexpr std::string_view GROUP = "Coin";
} // namespace

CoinPorxy::CoinPorxy(host::GameObject *root)
    : itemGO(root), Trans(root != nullptr ? &root->GetTransform() : nullptr) {
    coinInfoList.reserve(MAX_NUM);
    extraList.reserve(MAX_NUM);
    coinList.reserve(MAX_NUM);
    landingList.reserve(MAX_NUM);
    flyingList.reserve(MAX_NUM);
}

std::string_view CoinPorxy::LookName(CoinType type) { return type == CoinType::Money ? "Money" : "Coin"; }

std::string_view CoinPorxy::BodyName(CoinType type) { return type == CoinType::Money ? "MoneyRb" : "CoinRb"; }

// Only decides; the caller raises curNum. Both ends of the integer ranges can be drawn, so at
// curNum 100 the coin is still counted, at 101 the chance is 1 in 4, and from 201 it is 1 in 10.
bool CoinPorxy::TakeRbCoin() {
    if (IsMax()) {
        return false;
    }
    if (curNum <= ALWAYS_COUNTED) {
        return true;
    }
    host::Random &rng = host::Services::Get().Rng();
    return curNum <= OFTEN_COUNTED ? rng.Range(0, 3) == 0 : rng.Range(0, 9) == 0;
}

void CoinPorxy::GetCoin(const glm::vec3 &start, const glm::vec3 &end) {
    if (Trans == nullptr) {
        return;
    }
    const CoinType type = host::Services::Get().Rng().Range(0, 1) == 0 ? CoinType::Coin : CoinType::Money;
    host::GameObject *coin = ObjectPool::Instance().Get(GROUP, LookName(type), Trans, false);
    if (coin == nullptr) {
        return;
    }
    host::Transform &tr = coin->GetTransform();
    tr.SetPosition(start);
    tr.SetLocalEulerAngles(angle);
    // Decided at the throw rather than at landing, and curNum rises at once, so coins still in the
    // air already weigh on the odds and the limit for the next throw.
    const bool counted = !IsMax() && TakeRbCoin();
    if (counted) {
        ++curNum;
    }
    // The record must be in the list before the flight starts, because Land looks up the look and
    // the counted flag by the coin's pointer.
    flyingList.push_back({coin, type, counted});
    CoinMoveProxy *move = Util::AddMissingComponent<CoinMoveProxy>(coin);
    // The end's z is replaced by the coin's own, so the flight stays at the depth it was thrown
    // from. The callback holds this pile's pointer, so the pile has to outlive its flights.
    move->StartMove({end.x, end.y, tr.Position().z}, [this, coin] { Land(coin); });
}

// Without a matching record the coin is treated as an uncounted Coin.
void CoinPorxy::Land(host::GameObject *flying) {
    CoinType type = CoinType::Coin;
    bool counted = false;
    for (auto it = flyingList.begin(); it != flyingList.end(); ++it) {
        if (it->coin == flying) {
            type = it->coinType;
            counted = it->counted;
            flyingList.erase(it);
            break;
        }
    }
    host::GameObject *body = ObjectPool::Instance().Get(GROUP, BodyName(type), Trans, false);
    if (body != nullptr) {
        body->SetLayer(counted ? host::Layers::DEFAULT : host::Layers::EXTRA_COIN);
        host::Transform &tr = body->GetTransform();
        tr.SetPosition(flying->GetTransform().Position());
        tr.SetLocalEulerAngles(flying->GetTransform().LocalEulerAngles());
        const float b = FactoryMgr::Instance().GetBoostSpeedMul();
        host::Random &rng = host::Services::Get().Rng();
        CoinInfo info{body, &tr, body->GetComponent<host::Rigidbody>(), type};
        if (info.rb != nullptr) {
            // A pooled body may still carry the motion of its last use, so it is stopped before
            // the new push.
            info.rb->SetVelocity(glm::vec3(0.0f));
            info.rb->SetAngularVelocity(glm::vec3(0.0f));
            // The push is mainly downward and grows with the boost: at multiplier 2 it is -2 in y
            // and between -1 and 1 in x and z.
            info.rb->AddForce({rng.Range(-0.5f, 0.5f) * b, -b, rng.Range(-0.5f, 0.5f) * b});
        }
        if (counted) {
            landingList.push_back({info, COUNT_DELAY});
        } else {
            extraList.push_back(info);
        }
    }
    // Recycled last, since the body's position and angles are read from the flying coin above.
    ObjectPool::Instance().Recycle(flying, true);
}

// Landings go first, so a coin whose wait ends in this frame is checked for rest in the same
// frame.
void CoinPorxy::Update() {
    UpdateLandings(host::Services::Get().Time().DeltaTime());
    UpdateCounted();
    UpdateExtra();
}

// A body starts with zero velocity, which UpdateCounted would take for rest if the coin were low
// enough. The wait gives it time to start moving.
void CoinPorxy::UpdateLandings(float deltaTime) {
    for (size_t i = 0; i < landingList.size();) {
        landingList[i].wait -= deltaTime;
        if (landingList[i].wait > 0) {
            ++i;
            continue;
        }
        coinInfoList.push_back(landingList[i].coin);
        // The erase shifts the next landing into slot i, so i is not advanced here.
        landingList.erase(landingList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Only the downward part is capped: a y speed of -14 becomes -10, while x and z stay as they are.
void CoinPorxy::LimitFall(const CoinInfo &coin) const {
    if (coin.rb == nullptr) {
        return;
    }
    glm::vec3 v = coin.rb->Velocity();
    if (v.y < -MAX_FALL_SPEED) {
        v.y = -MAX_FALL_SPEED;
        coin.rb->SetVelocity(v);
    }
}

void CoinPorxy::UpdateCounted() {
    for (size_t i = 0; i < coinInfoList.size();) {
        const CoinInfo &coin = coinInfoList[i];
        LimitFall(coin);
        // A coin without a rigid body counts as still, so its height alone decides when it
        // settles.
        const float speed = coin.rb != nullptr ? glm::length(coin.rb->Velocity()) : 0.0f;
        if (speed < SETTLE_SPEED && coin.Trans->Position().y < SETTLE_HEIGHT) {
            // Settle erases this entry, so the coin reference must not be used afterwards, and i
            // already names the next coin.
            Settle(i);
            continue;
        }
        ++i;
    }
}

// A resting physical coin becomes a static model: the pile keeps its look without a body.
void CoinPorxy::Settle(size_t index) {
    // Copied by value because the erase below would invalidate a reference into the list. The body
    // is recycled at the end, after its pose and scale have been read.
    const CoinInfo coin = coinInfoList[index];
    coinInfoList.erase(coinInfoList.begin() + static_cast<std::ptrdiff_t>(index));
    if (host::GameObject *still = ObjectPool::Instance().Get(GROUP, LookName(coin.coinType), Trans, false)) {
        host::Transform &tr = still->GetTransform();
        tr.SetPosition(coin.Trans->Position());
        tr.SetLocalEulerAngles(coin.Trans->LocalEulerAngles());
        tr.SetLocalScale(coin.Trans->LocalScale());
        coinList.push_back(&tr);
    }
    ObjectPool::Instance().Recycle(coin.itemGO, true);
}

void CoinPorxy::UpdateExtra() {
    for (size_t i = 0; i < extraList.size();) {
        const CoinInfo &coin = extraList[i];
        LimitFall(coin);
        const float y = coin.Trans->Position().y;
        // A single coin above RESCUE_HEIGHT triggers the move, which then takes coins from the
        // front of the list until it is empty or the pile is full. With curNum 0 and 320 extras,
        // 300 join and 20 stay. Clearing isCollect limits this to once per collection.
        if (isCollect && y > RESCUE_HEIGHT) {
            // Right after a collection the pile is gone: uncounted coins still in the air
            // are counted again, so the fresh pile starts from them.
            size_t moved = 0;
            while (moved < extraList.size() && !IsMax()) {
                CoinInfo rescued = extraList[moved++];
                rescued.itemGO->SetLayer(host::Layers::DEFAULT);
                coinInfoList.push_back(rescued);
                ++curNum;
            }
            extraList.erase(extraList.begin(), extraList.begin() + static_cast<std::ptrdiff_t>(moved));
            isCollect = false;
            return;
        }
        if (y < minY) {
            Drop(extraList, i);
            continue;
        }
        ++i;
    }
}

void CoinPorxy::Drop(std::vector<CoinInfo> &list, size_t index) {
    host::GameObject *coin = list[index].itemGO;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    ObjectPool::Instance().Recycle(coin, true);
}

// TakePhysicalCoins has to run before the loop, since it adds the settled bodies to coinList, and
// only coins in that list are lifted.
void CoinPorxy::Collect() {
    curNum = 0;
    TakePhysicalCoins();
    host::TweenRunner &tweens = host::TweenRunner::Main();
    for (host::Transform *coin : coinList) {
        const glm::vec3 scale = coin->LocalScale();
        tweens.LocalMoveY(*coin, coin->LocalPosition().y + COLLECT_RISE, COLLECT_TIME);
        tweens.Scale(*coin, 0.0f, COLLECT_TIME).OnComplete([coin, scale] {
            ObjectPool::Instance().Recycle(coin->GetGameObject(), true);
            // The tween shrank the coin to 0. GetCoin draws from the same pool entries without
            // setting a scale, so the old scale is put back for the next use.
            coin->SetLocalScale(scale);
        });
    }
    // Cleared while the tweens still run: their callbacks hold the coin and its scale, not the
    // list, so a new pile can form meanwhile.
    coinList.clear();
    isCollect = true;
}

// The counted coins with a body are part of the pile too: they are swapped for static coins and
// lifted with the rest, so no body outlives a collection (a pile kept awake by arriving coins
// never settles on its own, coins come to rest on the floors above it, and a heap jostled by
// new coins keeps some of them moving down for good).
void CoinPorxy::TakePhysicalCoins() {
    for (const Landing &landing : landingList) {
        coinInfoList.push_back(landing.coin);
    }
    landingList.clear();
    // Each Settle removes one entry, which ends the loop, and taking the last one avoids shifting
    // the rest.
    while (!coinInfoList.empty()) {
        Settle(coinInfoList.size() - 1);
    }
}
