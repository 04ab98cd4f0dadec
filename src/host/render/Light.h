#pragma once
// Light: the scene's one directional light, shining along its object's +Z,
// with a hemisphere ambient (sky colour from above, ground colour from
// below) and the strength of the soft blob shadows under models. The first
// active light in the scene is used; without one the renderer uses these defaults.
#include <glm/glm.hpp>

#include "host/scene/Component.h"

namespace host {

class Scene;

class Light : public ComponentOf<Light> {
public:
    const char *TypeName() const override { return "Light"; }
    // Template fields: "color", "intensity", "skyColor", "groundColor", "shadowStrength".
    void ReadFields(TemplateFields &fields) override;

    glm::vec3 color{1.0f, 0.97f, 0.92f};
    float intensity = 0.75f;
    glm::vec3 skyColor{0.62f, 0.66f, 0.75f};
    glm::vec3 groundColor{0.36f, 0.33f, 0.30f};
    float shadowStrength = 0.35f;

    // The world direction the light travels in (unit length).
    glm::vec3 Direction() const;
    // The light used for a scene; null when it has none.
    static Light *Find(const Scene &scene);
};

// A default sun: from above, slightly behind the viewer and to the left.
glm::vec3 DefaultLightDirection();

} // namespace host
