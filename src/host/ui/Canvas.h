#pragma once
// The root of a piece of UI. A screen-space canvas is seen by the UI camera (an
// orthographic view 10 units high, looking along +Z from the origin) and sits
// at planeDistance in front of it; its rect is the 1080 x 1920 reference
// canvas stretched to the window's aspect: a window narrower than 9:16 keeps
// the reference width (more height), a wider one keeps the reference height.
// A world-space canvas stays where its object is (overlays on a 3D model) and
// is hit by a ray from the main camera.
// Template fields: "renderMode" ("ScreenSpaceCamera", "WorldSpace"),
// "sortingOrder", "planeDistance", "referenceResolution" [w, h].
#include <glm/vec2.hpp>

#include "host/scene/Component.h"

namespace host {

enum class RenderMode { ScreenSpaceCamera, WorldSpace };

// The UI camera's view, shared by layout and hit-testing.
constexpr float UI_CAMERA_HALF_HEIGHT = 5.0f;
constexpr float UI_PLANE_DISTANCE = 100.0f;
constexpr glm::vec2 REFERENCE_RESOLUTION{1080.0f, 1920.0f};

class Canvas : public ComponentOf<Canvas> {
public:
    const char *TypeName() const override { return "Canvas"; }
    void ReadFields(TemplateFields &f) override;

    RenderMode renderMode = RenderMode::ScreenSpaceCamera;
    int sortingOrder = 0; // higher is drawn later and hit first
    float planeDistance = UI_PLANE_DISTANCE;
    glm::vec2 referenceResolution = REFERENCE_RESOLUTION;

    // Screen space: window pixels per reference pixel for a window of this size.
    float ScaleFactor(const glm::vec2 &screen) const { return ScaleFor(screen, referenceResolution); }
    static float ScaleFor(const glm::vec2 &screen, const glm::vec2 &reference = REFERENCE_RESOLUTION);
    // Screen space: sizes, places and scales the root rect for the window and relays out below.
    void Fit(const glm::vec2 &screen);
    bool IsScreenSpace() const { return renderMode == RenderMode::ScreenSpaceCamera; }
    // The topmost canvas above (or on) an object; null outside any canvas.
    static Canvas *RootCanvasOf(const class GameObject *object);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace host
