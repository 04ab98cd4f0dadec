#pragma once
// ProductMoveProxy: carries a copy of a finished belt item through the
// grinder route (three points), shaking its first child at each point, and
// runs an action at the end (the floor view's credit). Legs take 0.125, 0.125
// and 0.25 x the floor's productTime; the speed boost divides every time.
#include "host/scene/Component.h"

#include <array>
#include <functional>
#include <glm/vec3.hpp>

namespace host {
class Transform;
}

class FloorView;

class ProductMoveProxy : public host::ComponentOf<ProductMoveProxy> {
public:
    static constexpr int ROUTE_LENGTH = 3;
    using Route = std::array<host::Transform *, ROUTE_LENGTH>;

    const char *TypeName() const override { return "ProductMoveProxy"; }
    // Template fields (optional): "shakeRate" [x, y, z], "shakeTime", "shakeDertaTime".
    void ReadFields(host::TemplateFields &f) override;

    // Starts the route from the object's current position.
    void SetMove(const Route &route, FloorView *view, std::function<void()> action);
    // Cuts the route short (the floor leaves the screen): credits the item, throws no coins.
    void Abort();

    bool isStart = false;
    float speed = 1.0f;
    float rotate = 1.0f;
    Route target{};
    glm::vec3 movePos{0.0f};
    int index = 0;
    float moveTime = 0;
    float curTime = 0;
    std::function<void()> action;
    glm::vec3 startPos{0.0f};
    host::Transform *child = nullptr;
    FloorView *floorView = nullptr;
    glm::vec3 shakeRate{0.02f, 0.0f, 0.02f};
    float shakeTime = 0.5f;
    float shakeDertaTime = 0.02f;
    glm::vec3 oriPosition{0.0f};
    float curShakeTime = 0;
    glm::vec3 startRotate{0.0f};

protected:
    void Update(float dt) override;

private:
    void ReachPoint(float b);
    void StartShake(float b);
    void UpdateShake(float dt);
    void Finish();
    float ProductTime() const;

    // The running shake: time left, step length and time to the next step.
    float m_shakeLeft = 0;
    float m_shakeStep = 0;
    float m_shakeNext = 0;
};
