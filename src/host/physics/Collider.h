#pragma once
// The collision shape of an object. On an object with a Rigidbody it is that
// body's shape; alone it is a static collider (the ground, the grinder).
// Template fields: "shape" ("Box", "Sphere", "Cylinder", "Capsule", "Plane"),
// "center" [x,y,z], "size" [x,y,z] (box), "radius", "height" (cylinder along
// its local y, capsule, sphere uses radius), "friction", "bounciness".
// A Plane is an infinite static floor through center with the object's up as normal.
// Sizes are scaled by the object's world scale when the body is built.
#include <glm/vec3.hpp>

#include "host/physics/PhysicsWorld.h"
#include "host/scene/Component.h"

namespace host {

enum class ColliderShape { Box, Sphere, Cylinder, Capsule, Plane };

class Collider : public ComponentOf<Collider> {
public:
    Collider() = default;
    Collider(const Collider &other);
    ~Collider() override;
    const char *TypeName() const override { return "Collider"; }
    void ReadFields(TemplateFields &f) override;

    // Shape settings; a change takes effect when the body is next rebuilt.
    ColliderShape shape = ColliderShape::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    float height = 1.0f;
    float friction = 0.6f;
    float bounciness = 0.0f;

    // The body this collider belongs to (null while not in a world or for a static one).
    class Rigidbody *AttachedRigidbody() const;
    // Rebuild after changing the shape settings of a live collider.
    void MarkShapeDirty();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    void *m_staticBody = nullptr; // world-side state
    bool m_registered = false;
};

} // namespace host
