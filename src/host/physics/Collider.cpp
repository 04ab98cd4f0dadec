/*
 * Ties a collider's life to the physics world: enabling registers it, disabling or destroying it
 * unregisters it. No Bullet body is built here; dropping the old one is enough, since the world's
 * next step builds whatever is missing.
 */
#include "host/physics/Collider.h"

#include "host/physics/PhysicsInternal.h"
#include "host/physics/Rigidbody.h"
#include "host/scene/GameObject.h"
#include "host/scene/TemplateFields.h"
#include "host/ui/UiFields.h"

namespace host {

// m_staticBody and m_registered keep their defaults, so a copy never shares the original's body
// and registers on its own.
Collider::Collider(const Collider &other)
    : ComponentOf<Collider>(other), shape(other.shape), center(other.center), size(other.size),
      radius(other.radius), height(other.height), friction(other.friction), bounciness(other.bounciness) {}

Collider::~Collider() {
    // The world's list holds bare pointers, so a registered collider must leave it before it dies.
    if (m_registered) {
        PhysicsWorld::Main().Unregister(this);
    }
}

Rigidbody *Collider::AttachedRigidbody() const {
    Rigidbody *rb = GetGameObject() != nullptr ? GetGameObject()->GetComponent<Rigidbody>() : nullptr;
    return rb != nullptr && rb->IsActiveAndEnabled() ? rb : nullptr;
}

void Collider::MarkShapeDirty() {
    auto &im = PhysicsWorld::Main().Internals();
    if (Rigidbody *rb = AttachedRigidbody()) {
        im.Invalidate(*rb);
    }
    // Destroy accepts null, so this also holds when a Rigidbody owns the shape.
    im.Destroy(m_staticBody);
}

void Collider::OnEnable() {
    PhysicsWorld::Main().Register(this);
    // A body built earlier lacks this shape and has to be rebuilt with it.
    if (Rigidbody *rb = AttachedRigidbody()) {
        PhysicsWorld::Main().Internals().Invalidate(*rb);
    }
}

void Collider::OnDisable() {
    PhysicsWorld::Main().Unregister(this);
    // The body was built with this shape; its next build falls back to one without contact
    // response.
    if (Rigidbody *rb = AttachedRigidbody()) {
        PhysicsWorld::Main().Internals().Invalidate(*rb);
    }
}

} // namespace host

namespace host {

void Collider::ReadFields(TemplateFields &f) {
    ReadEnum(f, "shape", shape,
             {{"Box", ColliderShape::Box},
              {"Sphere", ColliderShape::Sphere},
              {"Cylinder", ColliderShape::Cylinder},
              {"Capsule", ColliderShape::Capsule},
              {"Plane", ColliderShape::Plane}});
    f.Get("center", center);
    f.Get("size", size);
    f.Get("radius", radius);
    f.Get("height", height);
    f.Get("friction", friction);
    f.Get("bounciness", bounciness);
}

} // namespace host
