/*
 * Fills the fields of the drawing components from template data and makes their types known to the
 * registry. Each ReadFields writes what it reads straight into the component's members.
 * Enumerations arrive as text and go through a parser; a name it rejects is reported with
 * fields.Error, and reading goes on with the next field, so one bad value does not stop the rest.
 */
#include "host/render/RenderComponents.h"

#include <string>
#include <vector>

#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/MeshRenderer.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Layers.h"
#include "host/scene/TemplateFields.h"

namespace host {

namespace {

// TemplateFields reads colours as four channels, so a three-channel one goes through a temporary
// whose alpha is dropped; out is written only when GetColor succeeds.
void ReadRgb(TemplateFields &fields, std::string_view key, glm::vec3 &out) {
    glm::vec4 c(out, 1.0f);
    if (fields.GetColor(key, c)) {
        out = glm::vec3(c);
    }
}

} // namespace

void MeshRenderer::ReadFields(TemplateFields &fields) {
    std::string name;
    if (fields.Get("mesh", name) && !ParseKind(name, kind)) {
        fields.Error("mesh", "unknown mesh \"" + name + "\"");
    }
    fields.Get("size", size);
    fields.Get("radius", radius);
    fields.GetColor("color", color);
    fields.Get("castShadow", castShadow);
    fields.Get("cacheWhenStill", cacheWhenStill);
}

void Camera::ReadFields(TemplateFields &fields) {
    std::string text;
    if (fields.Get("projection", text) && !ParseProjection(text, projection)) {
        fields.Error("projection", "unknown projection \"" + text + "\"");
    }
    fields.Get("fieldOfView", fieldOfView);
    fields.Get("orthographicSize", orthographicSize);
    fields.Get("nearClip", nearClip);
    fields.Get("farClip", farClip);
    std::vector<std::string> layers;
    if (fields.Get("cullingMask", layers)) {
        // A list that was read replaces the mask rather than adding to it. Layers numbered 0 and 5
        // give 1 | 32 = 33.
        cullingMask = 0;
        for (const std::string &layer : layers) {
            int n = Layers::NameToLayer(layer);
            if (n < 0) {
                fields.Error("cullingMask", "unknown layer \"" + layer + "\"");
                // Skips only this name: the known layers still count, and a negative number never
                // reaches the shift.
                continue;
            }
            cullingMask |= 1u << n;
        }
    }
    fields.Get("depth", depth);
    if (fields.Get("clear", text) && !ParseClear(text, clear)) {
        fields.Error("clear", "unknown clear mode \"" + text + "\"");
    }
    fields.GetColor("backgroundColor", backgroundColor);
    fields.Get("isMain", isMain);
}

void Light::ReadFields(TemplateFields &fields) {
    ReadRgb(fields, "color", color);
    fields.Get("intensity", intensity);
    ReadRgb(fields, "skyColor", skyColor);
    ReadRgb(fields, "groundColor", groundColor);
    fields.Get("shadowStrength", shadowStrength);
}

void RegisterRenderComponents() {
    ComponentRegistry &registry = ComponentRegistry::Get();
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<Camera>("Camera");
    registry.Register<Light>("Light");
    registry.Register<SpriteRenderer>("SpriteRenderer");
}

} // namespace host
