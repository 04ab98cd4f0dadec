/*
 * Binds the two template names to their component types in the shared component registry.
 */
#include "host/physics/PhysicsComponents.h"

#include "host/physics/Collider.h"
#include "host/physics/Rigidbody.h"
#include "host/scene/ComponentRegistry.h"

namespace host {

void RegisterPhysicsComponents() {
    auto &r = ComponentRegistry::Get();
    r.Register<Rigidbody>("Rigidbody");
    r.Register<Collider>("Collider");
}

} // namespace host
