/*
 * Holds the Bullet world and the records that tie its bodies to components. Components keep their
 * BodyData behind an untyped pointer, where null means not built yet. SyncIn and SyncStatic carry
 * transforms into Bullet and SyncOut carries poses back; the remembered pose tells an outside move
 * from the simulation's own.
 */
#pragma once
// The Bullet side of PhysicsWorld, shared by the physics sources only.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <vector>

#include "host/physics/PhysicsWorld.h"
#include "host/physics/Rigidbody.h"

namespace host {

class Transform;

// One built body (dynamic, kinematic or static) and the pose last synced with its transform.
struct BodyData {
    // The world keeps a bare pointer to this body, so it must be removed there before the record
    // is deleted.
    std::unique_ptr<btRigidBody> body;
    glm::vec3 lastPosition{0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int layer = 0;
    bool inWorld = false;
};

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Declared after the four objects it points to, so it is destroyed before them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bit b of masks[a] says whether layers a and b collide; both directions are kept equal.
    std::array<uint32_t, 32> masks{};
    // Bodies share these shapes by bare pointer, and entries stay until the world goes.
    std::map<std::array<float, 8>, std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes; // owned by compound shapes
    std::vector<Rigidbody *> bodies;
    // Every registered collider, including those whose shape an active Rigidbody uses.
    std::vector<Collider *> statics;

    // Building and removing
    BodyData *Build(Rigidbody &rb);
    BodyData *Build(Collider &collider);
    void Destroy(void *&data);
    void Invalidate(Rigidbody &rb) { Destroy(rb.m_body); }
    static BodyData *Data(const Rigidbody &rb) { return static_cast<BodyData *>(rb.m_body); }
    void AddToWorld(BodyData &data, int layer);
    void RemoveFromWorld(BodyData &data);
    btCollisionShape *ShapeFor(const Collider *collider, const glm::vec3 &scale);

    // Per step
    void SyncIn(Rigidbody &rb);
    void SyncStatic(Collider &collider);
    void SyncOut(Rigidbody &rb);
    static bool Moved(const BodyData &data, const Transform &tr);
    static void Remember(BodyData &data, const Transform &tr);
};

inline btVector3 ToBt(const glm::vec3 &v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3 &v) { return {v.x(), v.y(), v.z()}; }
// Bullet takes w last, while glm's constructor takes it first.
inline btQuaternion ToBt(const glm::quat &q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion &q) { return {q.w(), q.x(), q.y(), q.z()}; }

} // namespace host
