#pragma once
// CoinMoveProxy: flies a coin thrown out of a grinder in a straight line to
// the front of the factory, faster while the speed boost runs, and calls back
// when it arrives.
#include "host/scene/Component.h"

#include <functional>
#include <glm/vec3.hpp>

class CoinMoveProxy : public host::ComponentOf<CoinMoveProxy> {
public:
    const char *TypeName() const override { return "CoinMoveProxy"; }

    // Starts the flight to `end` (world position); `action` runs once on arrival.
    void StartMove(const glm::vec3 &end, std::function<void()> action);

    bool isStart = false;
    std::function<void()> action;
    float speed = 2.0f; // units per second at boost multiplier 1
    glm::vec3 endPos{0.0f};

    // Distance under which the coin counts as arrived.
    static constexpr float ARRIVE_DISTANCE = 0.01f;

protected:
    void Update(float deltaTime) override;
};
