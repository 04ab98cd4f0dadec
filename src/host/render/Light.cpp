/*
 * Picks a scene's light and works out the direction it shines in. The search goes depth first
 * through the roots in order, an object before its children, and stops at the first enabled light.
 */
#include "host/render/Light.h"

#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/scene/Transform.h"

namespace host {

glm::vec3 DefaultLightDirection() { return glm::normalize(glm::vec3(0.35f, -1.0f, 0.55f)); }

glm::vec3 Light::Direction() const {
    const Transform *t = GetTransform();
    if (!t) {
        return DefaultLightDirection();
    }
    glm::vec3 d = t->Forward();
    float len = glm::length(d);
    // A Forward of almost no length cannot be normalised, so the default direction stands in.
    return len > 1e-6f ? d / len : DefaultLightDirection();
}

namespace {
Light *FindIn(const GameObject &object) {
    // An inactive object ends the search of its whole subtree, whereas a disabled light still lets
    // the children be searched.
    if (!object.ActiveInHierarchy()) {
        return nullptr;
    }
    if (auto *light = object.GetComponent<Light>(); light && light->Enabled()) {
        return light;
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (Light *found = FindIn(*object.GetChild(i))) {
            return found;
        }
    }
    return nullptr;
}
} // namespace

Light *Light::Find(const Scene &scene) {
    for (int i = 0; i < scene.RootCount(); ++i) {
        if (Light *light = FindIn(*scene.GetRoot(i))) {
            return light;
        }
    }
    return nullptr;
}

} // namespace host
