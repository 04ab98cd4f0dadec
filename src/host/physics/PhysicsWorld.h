#pragma once
// The rigid-body world (Bullet underneath; no Bullet type leaks out of this
// folder). Rigidbody and Collider components register themselves while they
// are enabled on an active object; the app steps the world once per frame.
//
// A step: bodies whose transform the game moved are teleported, bodies whose
// object changed layer are re-filtered, one simulation step runs, and every
// awake body writes its pose back to its transform. Settled bodies sleep and
// cost (almost) nothing until something touches them.
//
// Layers collide by a symmetric matrix; by default everything collides except
// "ExtraCoin", which collides with nothing (uncounted coins fall through the
// pile and the ground and are removed below it).
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>

namespace host {

class Rigidbody;
class Collider;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0;
    Collider *collider = nullptr;
};

class PhysicsWorld {
public:
    // The world the game lives in (never destroyed).
    static PhysicsWorld &Main();
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld &) = delete;
    PhysicsWorld &operator=(const PhysicsWorld &) = delete;

    // Settings
    void SetGravity(const glm::vec3 &gravity);
    glm::vec3 Gravity() const;
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    // By layer name ("Default", "ExtraCoin"); false (and an error log) for an unknown name.
    bool SetLayerCollision(std::string_view layerA, std::string_view layerB, bool collide);
    uint32_t CollisionMask(int layer) const;

    // One simulation step; dt is clamped to (0, MAX_STEP] and a step of 0 only syncs.
    static constexpr float MAX_STEP = 1.0f / 20.0f;
    void Step(float dt);

    // Queries
    int BodyCount() const;      // dynamic and kinematic bodies in the world
    int AwakeBodyCount() const; // of those, the ones not sleeping
    int StaticCount() const;    // colliders without a rigidbody
    int ShapeCount() const;     // distinct collision shapes built (shared by size)
    // Nearest hit of a ray against colliders on the layers of layerMask.
    bool Raycast(const glm::vec3 &origin, const glm::vec3 &direction, float maxDistance, RaycastHit &hit,
                 uint32_t layerMask = 0xFFFFFFFFu) const;

    // Registration (the components call these)
    void Register(Rigidbody *body);
    void Unregister(Rigidbody *body);
    void Register(Collider *collider);
    void Unregister(Collider *collider);

    struct Impl;
    Impl &Internals() { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace host
