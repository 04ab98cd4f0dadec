#pragma once
// RotateProxy: spins a decorative object: local angles += speed x frame time.
#include "host/scene/Component.h"

#include <glm/vec3.hpp>

class RotateProxy : public host::ComponentOf<RotateProxy> {
public:
    const char *TypeName() const override { return "RotateProxy"; }
    // Template field: "speed" [x, y, z], degrees per second.
    void ReadFields(host::TemplateFields &f) override;

    glm::vec3 speed{0.0f};

protected:
    void Update(float dt) override;
};
