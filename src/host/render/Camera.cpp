/*
 * Turns a camera's settings and transform into view and projection matrices, and uses them to map
 * points and rays between world, viewport and pixels. The pixel functions scale by the screen size
 * and hand over to the viewport ones, which build both matrices afresh on each call, so changed
 * settings apply at once. Main searches the object tree for the camera to use.
 */
#include "host/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/scene/Transform.h"

namespace host {

namespace {

// Left-handed world to OpenGL eye space: drop the scale, mirror Z.
glm::mat4 EyeFromWorld(const Transform &t) {
    glm::mat4 rot = glm::mat4_cast(t.Rotation());
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t.Position()) * rot;
    glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    // The inverse applies first, then the mirror: for an unrotated camera at z = -10, a point at z
    // = 5 lies at 15 in camera space and at -15 in eye space.
    return mirror * glm::inverse(world);
}

// Depth first, parent before children; an inactive object hides its whole subtree. A marked camera
// matches with either projection, an unmarked one only if perspective.
Camera *FindMain(const GameObject &object, bool wantMarked) {
    if (!object.ActiveInHierarchy()) {
        return nullptr;
    }
    if (auto *cam = object.GetComponent<Camera>(); cam && cam->Enabled()) {
        if (wantMarked ? cam->isMain : cam->projection == Projection::Perspective) {
            return cam;
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (Camera *found = FindMain(*object.GetChild(i), wantMarked)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

void Camera::SetCullingMask(std::initializer_list<int> layers) {
    // Starts from nothing, so an empty list sees no layer; {0, 3} gives 9. The range check keeps
    // the shift defined.
    cullingMask = 0;
    for (int layer : layers) {
        if (layer >= 0 && layer < 32) {
            cullingMask |= 1u << layer;
        }
    }
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform *t = GetTransform();
    return t ? EyeFromWorld(*t) : glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // Written as a negation so that NaN falls back too.
    if (!(aspect > 0.0f)) {
        aspect = 1.0f;
    }
    float nearZ = nearClip > 0.0f ? nearClip : 0.01f;
    // Keeps the depth range from being empty: near 0.3 with far 0.2 gives far 1.3.
    float farZ = farClip > nearZ ? farClip : nearZ + 1.0f;
    if (projection == Projection::Orthographic) {
        float h = std::isfinite(orthographicSize) && orthographicSize > 0.0f ? orthographicSize : 5.0f;
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearZ, farZ);
    }
    // The clamp avoids 0 and 180 degrees, where the projection degenerates; NaN would pass through
    // it, hence the finite test.
    float fov = std::isfinite(fieldOfView) ? glm::clamp(fieldOfView, 1.0f, 179.0f) : 60.0f;
    return glm::perspective(glm::radians(fov), aspect, nearZ, farZ);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3 &world, float aspect) const {
    glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix(aspect) * eye;
    // In perspective w equals the depth, so it is 0 level with the camera. Behind the camera it is
    // negative and x and y come out flipped, so check that z is positive before using them.
    float w = clip.w != 0.0f ? clip.w : 1e-6f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3 &viewport, float aspect) const {
    glm::mat4 proj = ProjectionMatrix(aspect);
    glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    glm::vec3 eye;
    // Undoes the projection by its diagonal. With a 90 degree field of view and aspect 1, viewport
    // x 0.75 is 0.5 in clip terms, which at depth 10 is 5 units right. Orthographic offsets do not
    // grow with depth.
    if (projection == Projection::Orthographic) {
        eye = {ndc.x / proj[0][0], ndc.y / proj[1][1], -viewport.z};
    } else {
        eye = {ndc.x / proj[0][0] * viewport.z, ndc.y / proj[1][1] * viewport.z, -viewport.z};
    }
    return glm::vec3(glm::inverse(ViewMatrix()) * glm::vec4(eye, 1.0f));
}

ScreenRay Camera::ViewportPointToRay(const glm::vec2 &viewport, float aspect) const {
    float nearZ = nearClip > 0.0f ? nearClip : 0.01f;
    // Two depths under the same viewport point give the direction: parallel rays in orthographic,
    // fanning out in perspective. The ray starts on the near plane.
    glm::vec3 a = ViewportToWorldPoint({viewport, nearZ}, aspect);
    glm::vec3 b = ViewportToWorldPoint({viewport, nearZ + 1.0f}, aspect);
    ScreenRay ray;
    ray.origin = a;
    ray.direction = glm::normalize(b - a);
    return ray;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3 &world, const glm::vec2 &screen) const {
    float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    glm::vec3 v = WorldToViewportPoint(world, aspect);
    return {v.x * screen.x, v.y * screen.y, v.z};
}

ScreenRay Camera::ScreenPointToRay(const glm::vec2 &pixel, const glm::vec2 &screen) const {
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        return ViewportPointToRay({0.5f, 0.5f}, 1.0f);
    }
    return ViewportPointToRay(pixel / screen, screen.x / screen.y);
}

Camera *Camera::Main(const Scene &scene) {
    // The marked pass covers every root first, so a marked camera in the last root beats a
    // perspective one in the first.
    for (bool marked : {true, false}) {
        for (int i = 0; i < scene.RootCount(); ++i) {
            if (Camera *cam = FindMain(*scene.GetRoot(i), marked)) {
                return cam;
            }
        }
    }
    return nullptr;
}

Camera *Camera::Main() { return Main(Scene::Main()); }

// Matching is exact and case-sensitive; on failure out keeps its earlier value.
bool Camera::ParseProjection(std::string_view name, Projection &out) {
    if (name == "Perspective") {
        out = Projection::Perspective;
    } else if (name == "Orthographic") {
        out = Projection::Orthographic;
    } else {
        return false;
    }
    return true;
}

bool Camera::ParseClear(std::string_view name, ClearMode &out) {
    if (name == "Color") {
        out = ClearMode::Color;
    } else if (name == "Depth") {
        out = ClearMode::Depth;
    } else if (name == "Nothing") {
        out = ClearMode::Nothing;
    } else {
        return false;
    }
    return true;
}

} // namespace host
