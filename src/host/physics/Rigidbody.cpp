/*
 * Drives a Bullet body on behalf of a component, building it only when something needs it.
 * Enabling registers the component with the main world; from then on Body() builds the body or
 * syncs the existing one, and the motion calls work on what it returns. While there is no body,
 * velocities wait in the pending fields, but forces, wake-ups and sleep requests are dropped.
 */
#include "host/physics/Rigidbody.h"

#include "host/physics/PhysicsInternal.h"
#include "host/scene/GameObject.h"
#include "host/scene/TemplateFields.h"
#include "host/ui/UiFields.h"

namespace host {

// Copies settings only. The copy starts unregistered with a null body, so two components never
// share one world-side body, and pending velocities start at zero.
Rigidbody::Rigidbody(const Rigidbody &other)
    : ComponentOf<Rigidbody>(other), mass(other.mass), drag(other.drag), angularDrag(other.angularDrag),
      useGravity(other.useGravity), isKinematic(other.isKinematic),
      collisionDetection(other.collisionDetection) {}

Rigidbody::~Rigidbody() {
    if (m_registered) {
        PhysicsWorld::Main().Unregister(this);
    }
}

void Rigidbody::OnEnable() { PhysicsWorld::Main().Register(this); }
void Rigidbody::OnDisable() { PhysicsWorld::Main().Unregister(this); }

void *Rigidbody::Body() const {
    if (!m_registered) {
        return nullptr;
    }
    auto &im = PhysicsWorld::Main().Internals();
    // The casts are needed because const getters come through here too: reading a velocity can
    // build the body.
    if (m_body == nullptr) {
        im.Build(const_cast<Rigidbody &>(*this));
    } else {
        im.SyncIn(const_cast<Rigidbody &>(*this));
    }
    return m_body;
}

namespace {
btRigidBody *Bt(void *data) { return data != nullptr ? static_cast<BodyData *>(data)->body.get() : nullptr; }
} // namespace

glm::vec3 Rigidbody::Velocity() const {
    btRigidBody *b = Bt(Body());
    return b != nullptr ? ToGlm(b->getLinearVelocity()) : m_pendingVelocity;
}

void Rigidbody::SetVelocity(const glm::vec3 &velocity) {
    if (btRigidBody *b = Bt(Body())) {
        b->setLinearVelocity(ToBt(velocity));
        // Bullet does not move a sleeping body, so a nonzero velocity must wake it; a zero one
        // leaves it asleep.
        if (velocity != glm::vec3(0.0f)) {
            b->activate(true);
        }
    } else {
        m_pendingVelocity = velocity;
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    btRigidBody *b = Bt(Body());
    return b != nullptr ? ToGlm(b->getAngularVelocity()) : m_pendingAngular;
}

void Rigidbody::SetAngularVelocity(const glm::vec3 &velocity) {
    if (btRigidBody *b = Bt(Body())) {
        b->setAngularVelocity(ToBt(velocity));
        if (velocity != glm::vec3(0.0f)) {
            b->activate(true);
        }
    } else {
        m_pendingAngular = velocity;
    }
}

void Rigidbody::AddForce(const glm::vec3 &force, ForceMode mode) {
    btRigidBody *b = Bt(Body());
    if (b == nullptr || isKinematic) {
        return;
    }
    // Acceleration is scaled by mass because Bullet divides force by it: with mass 2, an
    // acceleration of 3 becomes a force of 6. An inverse mass of 0 gives m = 0 instead of a
    // division by zero.
    float m = b->getInvMass() > 0 ? 1.0f / b->getInvMass() : 0.0f;
    switch (mode) {
    case ForceMode::Force:
        b->applyCentralForce(ToBt(force));
        break;
    case ForceMode::Acceleration:
        b->applyCentralForce(ToBt(force * m));
        break;
    case ForceMode::Impulse:
        b->applyCentralImpulse(ToBt(force));
        break;
    case ForceMode::VelocityChange:
        b->setLinearVelocity(b->getLinearVelocity() + ToBt(force));
        break;
    }
    b->activate(true);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic) {
        return;
    }
    isKinematic = kinematic;
    if (m_registered && m_body != nullptr) {
        PhysicsWorld::Main().Internals().Invalidate(*this); // rebuilt with the new mass at the next touch
    }
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity = use;
    if (btRigidBody *b = Bt(Body())) {
        if (use) {
            // Flag and gravity change together: the flag only stops the world from assigning its
            // gravity to this body, while the value already stored in the body would keep acting.
            b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            b->setGravity(PhysicsWorld::Main().Internals().world.getGravity());
        } else {
            b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b->setGravity(btVector3(0, 0, 0));
        }
        b->activate(true);
    }
}

bool Rigidbody::IsSleeping() const {
    // Reads m_body directly, so asking neither builds nor syncs; a body not yet built counts as
    // not sleeping.
    btRigidBody *b = Bt(m_body);
    return b != nullptr && !b->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody *b = Bt(Body())) {
        b->activate(true);
    }
}

void Rigidbody::Sleep() {
    if (btRigidBody *b = Bt(Body())) {
        // Velocities are cleared first so the body does not resume its old motion when woken.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}

} // namespace host

namespace host {

void Rigidbody::ReadFields(TemplateFields &f) {
    f.Get("mass", mass);
    f.Get("drag", drag);
    f.Get("angularDrag", angularDrag);
    f.Get("useGravity", useGravity);
    f.Get("isKinematic", isKinematic);
    ReadEnum(f, "collisionDetection", collisionDetection,
             {{"Discrete", CollisionDetection::Discrete}, {"Continuous", CollisionDetection::Continuous}});
}

} // namespace host
