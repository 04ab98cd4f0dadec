#pragma once
// CoinPorxy: the coin pile in front of a factory (the model's child "Coin").
// Every credit throws a few coins; each flies to the front, turns into a
// physical coin and drops onto the pile. Counted coins settle and are swapped
// for static models; uncounted ones (thrown once the pile is large) fall
// through it and vanish. Collecting the factory's cash lifts the pile away.
// The pile is decoration: the cash itself is held by the factory.
#include "scene/CoinInfo.h"

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace host {
class GameObject;
class Transform;
} // namespace host

class CoinPorxy {
public:
    static constexpr int MAX_NUM = 300;
    static constexpr int ALWAYS_COUNTED = 100; // up to this count every coin is counted
    static constexpr int OFTEN_COUNTED = 200;  // up to this count one coin in 4, above one in 10
    static constexpr float MAX_FALL_SPEED = 10.0f;
    static constexpr float SETTLE_SPEED = 0.01f;
    static constexpr float SETTLE_HEIGHT = -2.7f; // a counted coin rests below this height
    static constexpr float RESCUE_HEIGHT = -2.0f; // an uncounted coin above this may still join
    static constexpr float COUNT_DELAY = 0.3f;    // seconds before a landed counted coin is watched
    static constexpr float COLLECT_RISE = 1.5f;
    static constexpr float COLLECT_TIME = 0.5f;

    // Binds the pile root and makes room for a full pile.
    explicit CoinPorxy(host::GameObject *root);
    CoinPorxy(const CoinPorxy &) = delete;
    CoinPorxy &operator=(const CoinPorxy &) = delete;

    // Throws one coin from start (world) to end's x and y.
    void GetCoin(const glm::vec3 &start, const glm::vec3 &end);
    // Every frame: limits fall speed, swaps settled coins, drops lost ones.
    void Update();
    // The factory's cash was collected: the pile's coins rise and vanish , bodies included).
    void Collect();
    bool IsMax() const { return curNum == maxNum; }

    // Whether the next coin is counted (random draws against the count rules).
    bool TakeRbCoin();

    host::GameObject *itemGO = nullptr;
    host::Transform *Trans = nullptr;
    int maxNum = MAX_NUM;
    int curNum = 0;
    std::vector<CoinInfo> coinInfoList;
    std::vector<CoinInfo> extraList;
    std::vector<host::Transform *> coinList;
    glm::vec3 angle{0.0f, 0.0f, -22.0f};
    float minY = -3.7f;
    bool isCollect = false;

    // Counted coins that landed and join coinInfoList when their wait is over.
    struct Landing {
        CoinInfo coin;
        float wait = 0;
    };
    std::vector<Landing> landingList;
    // Coins in the air: their look and whether they count (the flight callback stays small).
    struct Flight {
        host::GameObject *coin = nullptr;
        CoinType coinType = CoinType::Coin;
        bool counted = false;
    };
    std::vector<Flight> flyingList;

private:
    static std::string_view LookName(CoinType type);
    static std::string_view BodyName(CoinType type);
    void Land(host::GameObject *flying);
    void LimitFall(const CoinInfo &coin) const;
    void UpdateLandings(float deltaTime);
    void UpdateCounted();
    void UpdateExtra();
    void Settle(size_t index);
    void TakePhysicalCoins();
    void Drop(std::vector<CoinInfo> &list, size_t index);
};
