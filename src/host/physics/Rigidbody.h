#pragma once
// A dynamic (or kinematic) rigid body on an object; its shape is the object's
// Collider (a small sphere when it has none). The body is built the first time
// it is touched or stepped after the object became active, from the
// transform's world pose; it leaves the world when the object or component is
// disabled. Template fields: "mass", "drag", "angularDrag", "useGravity",
// "isKinematic", "collisionDetection" ("Discrete" or "Continuous"; thin coins
// need Continuous or a few fall through the ground).
#include <glm/vec3.hpp>

#include "host/physics/PhysicsWorld.h"
#include "host/scene/Component.h"

namespace host {

enum class CollisionDetection { Discrete, Continuous };
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody : public ComponentOf<Rigidbody> {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody &other);
    ~Rigidbody() override;
    const char *TypeName() const override { return "Rigidbody"; }
    void ReadFields(TemplateFields &f) override;

    // Settings (read when the body is built; SetKinematic and SetUseGravity apply at once)
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    CollisionDetection collisionDetection = CollisionDetection::Discrete;

    // Motion
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3 &velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3 &velocity);
    // Force and Acceleration act over the next step; Impulse and VelocityChange at once.
    void AddForce(const glm::vec3 &force, ForceMode mode = ForceMode::Force);
    void SetKinematic(bool kinematic);
    void SetUseGravity(bool use);

    // Sleeping
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    void *m_body = nullptr; // world-side state
    bool m_registered = false;
    void *Body() const; // builds it on demand; null when not in a world
    // Motion set before the body exists (an inactive object), applied when it is built.
    glm::vec3 m_pendingVelocity{0.0f};
    glm::vec3 m_pendingAngular{0.0f};
};

} // namespace host
