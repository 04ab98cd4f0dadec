/*
 * Computes which render roles an object has as a bit mask, joining the masks of its components.
 * Each component's mask is looked up by its concrete type in a fixed hash table, and the type
 * tests run only on a miss.
 */
#include "host/render/ComponentRoles.h"

#include <functional>

#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/MeshRenderer.h"
#include "host/render/SceneEffects.h"
#include "host/scene/GameObject.h"
#include "host/ui/Canvas.h"

namespace host {

uint8_t ComponentRoles::Of(const GameObject &object) {
    uint8_t roles = 0;
    for (int i = 0, n = object.ComponentCount(); i < n; ++i) {
        roles |= Of(*object.GetComponentAt(i));
    }
    return roles;
}

uint8_t ComponentRoles::Of(const Component &component) {
    const std::type_info *type = &typeid(component);
    // Masking wraps the slot correctly only if SIZE is a power of two. Collisions move on to the
    // next slot, and an empty one means the type is new.
    size_t slot = std::hash<const void *>{}(type) & (SIZE - 1);
    for (size_t probe = 0; probe < SIZE; ++probe, slot = (slot + 1) & (SIZE - 1)) {
        Entry &entry = m_table[slot];
        if (entry.type == type) {
            return entry.roles;
        }
        if (!entry.type) {
            entry = {type, Find(component)};
            return entry.roles;
        }
    }
    return Find(component); // the table is full
}

// The result is cached per type, so a test added here must not depend on one instance's state.
uint8_t ComponentRoles::Find(const Component &component) {
    auto is = [&component](const void *key) { return component.IsA(key); };
    uint8_t roles = 0;
    roles |= is(Light::Key()) ? LIGHT : 0;
    roles |= is(Camera::Key()) ? CAMERA : 0;
    roles |= is(Canvas::Key()) ? CANVAS : 0;
    roles |= is(MeshRenderer::Key()) ? MESH : 0;
    roles |= SceneEffects::IsEffect(component) ? EFFECT : 0;
    return roles;
}

} // namespace host
