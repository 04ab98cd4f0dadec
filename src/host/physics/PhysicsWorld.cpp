

/*
 * Drives one Bullet world from the registered Rigidbody and Collider components. Step brings
 * transforms in, building bodies that do not exist yet, advances the simulation and writes the
 * poses of awake dynamic bodies back. Shapes are cached by their scaled sizes and shared between
 * bodies. Collision masks are kept per layer and handed to Bullet when a body is added, so a
 * change of layer or mask means removing the body and adding it again.
 */
#include "host/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "host/Log.h"
#include "host/physics/Collider.h"
#include "host/physics/PhysicsInternal.h"
#include "host/physics/Rigidbody.h"
#include "host/scene/GameObject.h"
#include "host/scene/Layers.h"
#include "host/scene/Transform.h"

namespace host {

namespace {

// A body sleeps after two seconds under both. A coin rocking on the edge of a
// pile keeps turning at up to ~1.5 rad/s, and one such coin keeps its whole
// touching pile awake: Bullet's 1 rad/s default never lets a pile of 300 sleep.
constexpr float SLEEP_LINEAR = 0.3f;  // m/s
constexpr float SLEEP_ANGULAR = 2.0f; // rad/s

// Shape sizes are cached to a tenth of a millimetre.
constexpr float SHAPE_GRID = 10000.0f;

// Layers index a 32-entry array and set a bit shift, so -1 becomes 0 and 40 becomes 31.
int ClampLayer(int layer) { return std::clamp(layer, 0, 31); }

// Half the shortest side of the shape's bounding box, at least 1 mm so that sizes derived from it
// stay above zero. A box of 1 x 0.1 x 1 gives 0.05.
float MinHalfExtent(const btCollisionShape *shape) {
    btTransform id;
    id.setIdentity();
    btVector3 lo, hi;
    shape->getAabb(id, lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    return std::max(0.001f, std::min({half.x(), half.y(), half.z()}));
}

} // namespace

PhysicsWorld::Impl::Impl() {
    world.setGravity(btVector3(0, -9.81f, 0));
    masks.fill(0xFFFFFFFFu);
    int extra = Layers::EXTRA_COIN;
    for (int i = 0; i < 32; ++i) {
        // Bullet pairs two bodies only if each one's mask holds the other's group. Clearing this
        // bit everywhere and the layer's own mask below keeps both directions equal, and the layer
        // starts out colliding with nothing.
        masks[static_cast<size_t>(i)] &= ~(1u << extra);
    }
    masks[static_cast<size_t>(extra)] = 0;
}

// Bodies point into the shape cache and the world, so they go before those members are destroyed.
// With m_registered cleared, a later Unregister of the component returns at once.
PhysicsWorld::Impl::~Impl() {
    for (Rigidbody *rb : bodies) {
        Destroy(rb->m_body);
        rb->m_registered = false;
    }
    for (Collider *c : statics) {
        Destroy(c->m_staticBody);
        c->m_registered = false;
    }
}

// The cache owns the returned shape and other bodies may share it, so callers must not delete or
// alter it. A null collider gives a 5 cm sphere.
btCollisionShape *PhysicsWorld::Impl::ShapeFor(const Collider *c, const glm::vec3 &scale) {
    glm::vec3 s = glm::abs(scale);
    std::array<float, 8> key{};
    if (c == nullptr) {
        // No ColliderShape has the value -1, so this key cannot match a real collider's.
        key = {-1, 0.05f, 0, 0, 0, 0, 0, 0};
    } else {
        // The radius follows the larger of the x and z scales, the height follows y: radius 0.5
        // and height 1 under scale (2, 0.1, 3) become 1.5 and 0.1.
        key = {static_cast<float>(c->shape),
               c->size.x * s.x,
               c->size.y * s.y,
               c->size.z * s.z,
               c->radius * std::max(s.x, s.z),
               c->height * s.y,
               0,
               0};
        if (c->shape == ColliderShape::Plane) {
            // All planes share one shape; the body's transform gives each its place and tilt.
            key = {static_cast<float>(c->shape), 0, 0, 0, 0, 0, 0, 0};
        }
    }
    glm::vec3 center = c != nullptr && c->shape != ColliderShape::Plane ? c->center * s : glm::vec3(0.0f);
    key[6] = center.x;
    key[7] = center.y * 1000.0f + center.z; // distinct enough for a cache key
    // A scale a rounding error away from another (a pooled coin under a tweened parent) reuses
    // its shape: exact floats made one shape per landed coin, kept for good.
    for (float &k : key) {
        // With this grid 0.12338 and 0.12344 both become 0.1234. The sizes below are read from the
        // rounded key, so they agree with the entry they are stored under.
        k = std::round(k * SHAPE_GRID) / SHAPE_GRID;
    }
    auto found = shapes.find(key);
    if (found != shapes.end()) {
        return found->second.get();
    }
    std::unique_ptr<btCollisionShape> shape;
    if (c == nullptr) {
        shape = std::make_unique<btSphereShape>(0.05f);
    } else {
        // Zero scales or sizes would give degenerate shapes, so each dimension is at least 1 mm.
        float r = std::max(0.001f, key[4]);
        float h = std::max(0.001f, key[5]);
        switch (c->shape) {
        case ColliderShape::Box:
            // Bullet's box takes half extents, hence the factor.
            shape = std::make_unique<btBoxShape>(
                btVector3(std::max(0.001f, key[1]), std::max(0.001f, key[2]), std::max(0.001f, key[3])) *
                0.5f);
            break;
        case ColliderShape::Sphere:
            shape = std::make_unique<btSphereShape>(r);
            break;
        case ColliderShape::Cylinder:
            shape = std::make_unique<btCylinderShape>(btVector3(r, h * 0.5f, r));
            break;
        case ColliderShape::Capsule:
            // Bullet wants the distance between the cap centres: height 3 with radius 0.5 gives 2.
            // A capsule shorter than its two caps becomes a sphere.
            shape = std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2.0f * r));
            break;
        case ColliderShape::Plane:
            shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
            break;
        }
    }
    if (c != nullptr && c->shape != ColliderShape::Plane) {
        // Bullet's default 4 cm margin is thicker than a coin: thin shapes jitter and never sleep.
        shape->setMargin(std::min(0.04f, MinHalfExtent(shape.get()) * 0.2f));
    }
    if (center != glm::vec3(0.0f)) {
        // Bullet shapes sit on the body's origin, so an offset centre needs a compound around the
        // real shape. The compound does not own its child, which childShapes keeps alive.
        auto compound = std::make_unique<btCompoundShape>();
        btTransform offset;
        offset.setIdentity();
        offset.setOrigin(ToBt(center));
        compound->addChildShape(offset, shape.get());
        childShapes.push_back(std::move(shape));
        shape = std::move(compound);
    }
    btCollisionShape *raw = shape.get();
    shapes.emplace(key, std::move(shape));
    return raw;
}

// The body must not be in the world already. Bullet keeps the group and mask given here, so later
// changes to masks do not reach it until it is added again.
void PhysicsWorld::Impl::AddToWorld(BodyData &data, int layer) {
    data.layer = ClampLayer(layer);
    uint32_t group = 1u << data.layer;
    world.addRigidBody(data.body.get(), static_cast<int>(group),
                       static_cast<int>(masks[static_cast<size_t>(data.layer)]));
    data.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(BodyData &data) {
    if (data.inWorld) {
        world.removeRigidBody(data.body.get());
        data.inWorld = false;
    }
}

// Takes the component's pointer by reference and leaves it null, which makes the next sync build a
// new body. The body leaves the world before it is freed; null input is fine.
void PhysicsWorld::Impl::Destroy(void *&raw) {
    auto *data = static_cast<BodyData *>(raw);
    if (data != nullptr) {
        RemoveFromWorld(*data);
        delete data;
    }
    raw = nullptr;
}

// A pose with NaN or infinity (a broken table value, a division by zero upstream)
// would poison Bullet's broadphase; such a move is refused and logged.
static bool FinitePose(const Transform &tr) {
    glm::vec3 p = tr.Position();
    glm::quat q = tr.Rotation();
    bool ok = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(q.x) &&
              std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
    if (!ok) {
        Log::Warning("physics: " + tr.GetGameObject()->Name() + " has a non-finite pose; the body stays put");
    }
    return ok;
}

bool PhysicsWorld::Impl::Moved(const BodyData &data, const Transform &tr) {
    constexpr float EPS = 1e-5f;
    glm::vec3 dp = glm::abs(tr.Position() - data.lastPosition);
    if (dp.x > EPS || dp.y > EPS || dp.z > EPS) {
        return true;
    }
    // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
    // half the angle, so turns below about half a degree count as no move.
    return std::abs(glm::dot(tr.Rotation(), data.lastRotation)) < 1.0f - EPS;
}

void PhysicsWorld::Impl::Remember(BodyData &data, const Transform &tr) {
    data.lastPosition = tr.Position();
    data.lastRotation = tr.Rotation();
}

// Expects rb.m_body to be null, since the pointer is overwritten at the end without freeing
// anything.
BodyData *PhysicsWorld::Impl::Build(Rigidbody &rb) {
    GameObject *go = rb.GetGameObject();
    Transform &tr = go->GetTransform();
    Collider *collider = go->GetComponent<Collider>();
    // Bullet's plane shape is for static bodies only, so a Rigidbody with a Plane is treated like
    // one without a collider.
    bool solid =
        collider != nullptr && collider->IsActiveAndEnabled() && collider->shape != ColliderShape::Plane;
    btCollisionShape *shape = ShapeFor(solid ? collider : nullptr, tr.LossyScale());
    bool kinematic = rb.isKinematic;
    // Zero mass means immovable to Bullet, so a dynamic body gets at least a tiny one.
    float mass = kinematic ? 0.0f : std::max(0.0001f, rb.mass);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        shape->calculateLocalInertia(mass, inertia);
    }
    btTransform start =
        FinitePose(tr) ? btTransform(ToBt(tr.Rotation()), ToBt(tr.Position())) : btTransform::getIdentity();
    // There is no motion state; poses are set on the body and read from it directly.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = start;
    info.m_friction = solid ? collider->friction : 0.5f;
    info.m_restitution = solid ? collider->bounciness : 0.0f;
    info.m_rollingFriction = 0.02f;
    info.m_spinningFriction = 0.02f;
    info.m_linearSleepingThreshold = SLEEP_LINEAR;
    info.m_angularSleepingThreshold = SLEEP_ANGULAR;
    info.m_linearDamping = std::clamp(rb.drag, 0.0f, 1.0f);
    info.m_angularDamping = std::clamp(rb.angularDrag, 0.0f, 1.0f);
    auto *data = new BodyData;
    data->body = std::make_unique<btRigidBody>(info);
    btRigidBody *body = data->body.get();
    // Raycast returns this pointer as the collider that was hit; it is null for a body without a
    // solid one.
    body->setUserPointer(solid ? collider : nullptr);
    if (!solid) {
        // Such a body still moves, but contacts neither stop it nor push others.
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    if (kinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body is moved from outside, so it must not fall asleep.
        body->setActivationState(DISABLE_DEACTIVATION);
    }
    if (rb.collisionDetection == CollisionDetection::Continuous) {
        float half = MinHalfExtent(shape);
        // Bullet sweeps the body once it moves further than this in a step. With a half extent of
        // 0.05 that is 0.05, and the swept sphere of 0.04 fits inside the shape.
        body->setCcdMotionThreshold(half);
        body->setCcdSweptSphereRadius(half * 0.8f);
    }
    AddToWorld(*data, go->Layer());
    // This has to follow AddToWorld, because adding a body gives it the world's gravity. The flag
    // keeps that from happening again when the body is re-added.
    if (!rb.useGravity) {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    // Velocities held on the component until a body existed are applied once, then cleared so a
    // rebuild does not repeat them.
    body->setLinearVelocity(ToBt(rb.m_pendingVelocity));
    body->setAngularVelocity(ToBt(rb.m_pendingAngular));
    rb.m_pendingVelocity = glm::vec3(0.0f);
    rb.m_pendingAngular = glm::vec3(0.0f);
    // Without this the next SyncIn would take the starting pose for an outside move.
    Remember(*data, tr);
    rb.m_body = data;
    return data;
}

BodyData *PhysicsWorld::Impl::Build(Collider &collider) {
    Transform &tr = collider.GetGameObject()->GetTransform();
    btCollisionShape *shape = ShapeFor(&collider, tr.LossyScale());
    btTransform start =
        FinitePose(tr) ? btTransform(ToBt(tr.Rotation()), ToBt(tr.Position())) : btTransform::getIdentity();
    if (collider.shape == ColliderShape::Plane) {
        // The shared plane passes through the body's origin, so the origin moves to the collider's
        // centre in world space.
        start.setOrigin(ToBt(tr.TransformPoint(collider.center)));
    }
    // Zero mass makes the body static.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
    info.m_startWorldTransform = start;
    info.m_friction = collider.friction;
    info.m_restitution = collider.bounciness;
    auto *data = new BodyData;
    data->body = std::make_unique<btRigidBody>(info);
    data->body->setUserPointer(&collider);
    AddToWorld(*data, collider.GetGameObject()->Layer());
    Remember(*data, tr);
    collider.m_staticBody = data;
    return data;
}

void PhysicsWorld::Impl::SyncIn(Rigidbody &rb) {
    auto *data = static_cast<BodyData *>(rb.m_body);
    if (data == nullptr) {
        Build(rb);
        return;
    }
    GameObject *go = rb.GetGameObject();
    Transform &tr = go->GetTransform();
    btRigidBody *body = data->body.get();
    // Clamped as AddToWorld stores it; a raw layer out of range would look changed at every step.
    if (ClampLayer(go->Layer()) != data->layer) {
        RemoveFromWorld(*data);
        AddToWorld(*data, go->Layer());
        body->activate(true);
    }
    // A kinematic body follows its transform at every step, moved or not.
    if (rb.isKinematic && FinitePose(tr)) {
        body->setWorldTransform(btTransform(ToBt(tr.Rotation()), ToBt(tr.Position())));
        Remember(*data, tr);
    } else if (Moved(*data, tr) && FinitePose(tr)) {
        // Something other than the simulation moved a dynamic body. The interpolation pose jumps
        // along with it, and the body is woken, as a sleeping one would hang at its new place.
        body->setWorldTransform(btTransform(ToBt(tr.Rotation()), ToBt(tr.Position())));
        body->setInterpolationWorldTransform(body->getWorldTransform());
        body->activate(true);
        Remember(*data, tr);
    }
}

void PhysicsWorld::Impl::SyncStatic(Collider &collider) {
    GameObject *go = collider.GetGameObject();
    Rigidbody *rb = go->GetComponent<Rigidbody>();
    bool ownedByBody = rb != nullptr && rb->IsActiveAndEnabled();
    auto *data = static_cast<BodyData *>(collider.m_staticBody);
    // The active Rigidbody carries this shape, and a static copy in the same place would collide
    // with it. Once the Rigidbody is disabled, the null pointer leads to a new static body below.
    if (ownedByBody) {
        if (data != nullptr) {
            Destroy(collider.m_staticBody);
        }
        return;
    }
    if (data == nullptr) {
        Build(collider);
        return;
    }
    Transform &tr = go->GetTransform();
    if (ClampLayer(go->Layer()) != data->layer) {
        RemoveFromWorld(*data);
        AddToWorld(*data, go->Layer());
    }
    if (Moved(*data, tr) && FinitePose(tr)) {
        // A moved static is rebuilt: its shape may have been scaled too.
        Destroy(collider.m_staticBody);
        Build(collider);
    }
}

void PhysicsWorld::Impl::SyncOut(Rigidbody &rb) {
    auto *data = static_cast<BodyData *>(rb.m_body);
    // Kinematic bodies take their pose from the transform, and sleeping ones have nothing new to
    // write.
    if (data == nullptr || rb.isKinematic || !data->body->isActive()) {
        return;
    }
    const btTransform &pose = data->body->getWorldTransform();
    Transform &tr = rb.GetGameObject()->GetTransform();
    tr.SetPosition(ToGlm(pose.getOrigin()));
    tr.SetRotation(ToGlm(pose.getRotation()));
    // Reads the pose back from the transform, so rounding on the way through it is not seen as a
    // move at the next step.
    Remember(*data, tr);
}

PhysicsWorld &PhysicsWorld::Main() {
    // Never deleted, so components destroyed during program exit can still unregister.
    static PhysicsWorld *world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const glm::vec3 &gravity) { m_impl->world.setGravity(ToBt(gravity)); }
glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(m_impl->world.getGravity()); }

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    auto a = static_cast<size_t>(ClampLayer(layerA));
    auto b = static_cast<size_t>(ClampLayer(layerB));
    if (collide) {
        m_impl->masks[a] |= 1u << b;
        m_impl->masks[b] |= 1u << a;
    } else {
        m_impl->masks[a] &= ~(1u << b);
        m_impl->masks[b] &= ~(1u << a);
    }
    // Re-filter every body at the next step.
    for (Rigidbody *rb : m_impl->bodies) {
        // Bodies already built are re-added with their stored layer to pick up the new masks; the
        // others get them when they are built.
        if (auto *data = static_cast<BodyData *>(rb->m_body)) {
            m_impl->RemoveFromWorld(*data);
            m_impl->AddToWorld(*data, data->layer);
        }
    }
    for (Collider *c : m_impl->statics) {
        if (auto *data = static_cast<BodyData *>(c->m_staticBody)) {
            m_impl->RemoveFromWorld(*data);
            m_impl->AddToWorld(*data, data->layer);
        }
    }
}

bool PhysicsWorld::SetLayerCollision(std::string_view layerA, std::string_view layerB, bool collide) {
    int a = Layers::NameToLayer(layerA);
    int b = Layers::NameToLayer(layerB);
    // A negative layer means an unknown name; if both are unknown, only the first is logged.
    if (a < 0 || b < 0) {
        Log::Error("SetLayerCollision: no layer named \"" + std::string(a < 0 ? layerA : layerB) + "\"");
        return false;
    }
    SetLayerCollision(a, b, collide);
    return true;
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    return (m_impl->masks[static_cast<size_t>(ClampLayer(layerA))] & (1u << ClampLayer(layerB))) != 0;
}

uint32_t PhysicsWorld::CollisionMask(int layer) const {
    return m_impl->masks[static_cast<size_t>(ClampLayer(layer))];
}

void PhysicsWorld::Step(float dt) {
    Impl &im = *m_impl;
    for (Collider *c : im.statics) {
        im.SyncStatic(*c);
    }
    for (Rigidbody *rb : im.bodies) {
        im.SyncIn(*rb);
    }
    // Written this way round so NaN also returns. The syncs above have run by then, so a step of
    // zero still builds bodies and places them for raycasts.
    if (!(dt > 0.0f)) {
        return;
    }
    // Zero substeps makes Bullet advance once by exactly the given time instead of in fixed
    // slices. Time beyond MAX_STEP is dropped, so a long frame slows the simulation down.
    im.world.stepSimulation(std::min(dt, MAX_STEP), 0);
    for (Rigidbody *rb : im.bodies) {
        im.SyncOut(*rb);
    }
}

int PhysicsWorld::BodyCount() const { return static_cast<int>(m_impl->bodies.size()); }

int PhysicsWorld::AwakeBodyCount() const {
    int n = 0;
    for (Rigidbody *rb : m_impl->bodies) {
        auto *data = static_cast<BodyData *>(rb->m_body);
        // A body not built yet counts as awake.
        n += data == nullptr || data->body->isActive() ? 1 : 0;
    }
    return n;
}

int PhysicsWorld::ShapeCount() const { return static_cast<int>(m_impl->shapes.size()); }

int PhysicsWorld::StaticCount() const { return static_cast<int>(m_impl->statics.size()); }

bool PhysicsWorld::Raycast(const glm::vec3 &origin, const glm::vec3 &direction, float maxDistance,
                           RaycastHit &hit, uint32_t layerMask) const {
    float len = glm::length(direction);
    // A zero direction could not be normalised below; NaN input fails here too.
    if (!(len > 0.0f) || !(maxDistance > 0.0f)) {
        return false;
    }
    glm::vec3 to = origin + direction / len * maxDistance;
    btCollisionWorld::ClosestRayResultCallback cb(ToBt(origin), ToBt(to));
    // Bullet checks both directions for rays as well. With every group bit set, a body passes if
    // its own mask has any bit; one whose mask is 0 is not hit, whatever layerMask says.
    cb.m_collisionFilterGroup = static_cast<int>(0xFFFFFFFFu);
    cb.m_collisionFilterMask = static_cast<int>(layerMask);
    m_impl->world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    if (!cb.hasHit()) {
        return false;
    }
    hit.point = ToGlm(cb.m_hitPointWorld);
    hit.normal = ToGlm(cb.m_hitNormalWorld);
    // The fraction runs along the whole ray: 0.25 with a maxDistance of 20 is 5.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.collider = static_cast<Collider *>(cb.m_collisionObject->getUserPointer());
    return true;
}

// Only lists the component; its body is built in the next Step. The flag keeps a second call from
// listing it twice.
void PhysicsWorld::Register(Rigidbody *body) {
    if (body->m_registered) {
        return;
    }
    m_impl->bodies.push_back(body);
    body->m_registered = true;
}

void PhysicsWorld::Unregister(Rigidbody *body) {
    if (!body->m_registered) {
        return;
    }
    // Frees the Bullet body while the component is still valid, then drops the bare pointer that
    // Step would follow.
    m_impl->Destroy(body->m_body);
    std::erase(m_impl->bodies, body);
    body->m_registered = false;
}

void PhysicsWorld::Register(Collider *collider) {
    if (collider->m_registered) {
        return;
    }
    m_impl->statics.push_back(collider);
    collider->m_registered = true;
}

// Does nothing for an unregistered collider, so OnDisable followed by the destructor is fine.
void PhysicsWorld::Unregister(Collider *collider) {
    if (!collider->m_registered) {
        return;
    }
    m_impl->Destroy(collider->m_staticBody);
    std::erase(m_impl->statics, collider);
    collider->m_registered = false;
}

} // namespace host
