#pragma once
// Registers the physics components for templates ("Rigidbody", "Collider").
// The app calls it once at start-up, before the first template loads.
namespace host {

void RegisterPhysicsComponents();

} // namespace host
