#pragma once
// Camera: a view of the scene, perspective (vertical field of view in
// degrees) or orthographic (half the view height in world units). It draws
// the objects whose layer is in its culling mask; cameras draw in ascending
// `depth`, each clearing what `clear` says first.
//
// The world is left-handed and Y-up and a camera looks along its +Z; the
// matrices here are already in OpenGL's convention (right-handed eye space
// looking down -Z, clip depth -1..1), so this is the one place that converts.
// Viewport points run (0, 0) bottom-left to (1, 1) top-right.
#include <cstdint>
#include <glm/glm.hpp>
#include <initializer_list>
#include <string_view>

#include "host/scene/Component.h"

namespace host {

class Scene;

enum class Projection { Perspective, Orthographic };
enum class ClearMode { Color, Depth, Nothing };

struct ScreenRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public ComponentOf<Camera> {
public:
    const char *TypeName() const override { return "Camera"; }
    // Template fields: "projection" ("Perspective", "Orthographic"), "fieldOfView",
    // "orthographicSize", "nearClip", "farClip", "cullingMask" (layer names),
    // "depth", "clear" ("Color", "Depth", "Nothing"), "backgroundColor", "isMain".
    void ReadFields(TemplateFields &fields) override;

    // Settings
    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;
    int depth = 0;
    ClearMode clear = ClearMode::Color;
    glm::vec4 backgroundColor{0.62f, 0.84f, 0.98f, 1.0f};
    bool isMain = false; // the game's main 3D camera

    // Layers
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1u << layer)) != 0; }
    void SetCullingMask(std::initializer_list<int> layers);

    // Matrices for an aspect ratio (width / height)
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    glm::mat4 ViewProjection(float aspect) const { return ProjectionMatrix(aspect) * ViewMatrix(); }

    // Points: viewport x, y in 0..1 and z the distance in front of the camera.
    glm::vec3 WorldToViewportPoint(const glm::vec3 &world, float aspect) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3 &viewport, float aspect) const;
    ScreenRay ViewportPointToRay(const glm::vec2 &viewport, float aspect) const;
    // Pixel variants: (0, 0) is the bottom-left pixel corner of a screen of `screen` pixels.
    glm::vec3 WorldToScreenPoint(const glm::vec3 &world, const glm::vec2 &screen) const;
    ScreenRay ScreenPointToRay(const glm::vec2 &pixel, const glm::vec2 &screen) const;

    // The main camera of a scene: the first active one marked isMain, else the
    // first active perspective camera; null when none.
    static Camera *Main(const Scene &scene);
    static Camera *Main();

    // Template names
    static bool ParseProjection(std::string_view name, Projection &out);
    static bool ParseClear(std::string_view name, ClearMode &out);
};

} // namespace host
