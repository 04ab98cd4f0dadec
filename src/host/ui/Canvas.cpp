/*
 * Sizes and places screen-space canvases for the window and registers canvases with the UiSystem
 * while they are enabled. Fit derives a scale from the window and reference sizes, sets the rect
 * in reference pixels, then scales the outermost canvas into world units before laying out what is
 * below.
 */
#include "host/ui/Canvas.h"

#include <algorithm>

#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/scene/TemplateFields.h"
#include "host/ui/UiFields.h"
#include "host/ui/UiSystem.h"

namespace host {

// With the 1080 x 1920 reference, a 1080 x 2400 window is narrower and gives 1080 / 1080 = 1; a
// 1920 x 1080 window is wider and gives 1080 / 1920 = 0.5625.
float Canvas::ScaleFor(const glm::vec2 &screen, const glm::vec2 &reference) {
    glm::vec2 ref = glm::max(reference, glm::vec2(1.0f));
    if (screen.x <= 0 || screen.y <= 0) {
        return 1.0f;
    }
    // Match width on narrow windows, height on wide ones: the reference canvas always fits.
    return screen.x / screen.y < ref.x / ref.y ? screen.x / ref.x : screen.y / ref.y;
}

void Canvas::Fit(const glm::vec2 &screen) {
    if (!IsScreenSpace() || GetGameObject() == nullptr) {
        return;
    }
    RectTransform &rt = GetGameObject()->MakeRectTransform();
    float scale = ScaleFactor(screen);
    // Dividing by the scale keeps one axis at its reference size: 1920 x 1080 becomes about 3413 x
    // 1920. A window without area falls back to the reference itself.
    glm::vec2 size = screen.x > 0 && screen.y > 0 ? screen / scale : referenceResolution;
    float units = 2.0f * UI_CAMERA_HALF_HEIGHT / size.y; // world units per reference pixel
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSize(size);
    // Only the outermost canvas is placed; nested ones follow their parent.
    Transform *parent = rt.Parent();
    if (parent == nullptr || RootCanvasOf(parent->GetGameObject()) == nullptr) {
        glm::vec3 parentScale = parent != nullptr ? parent->LossyScale() : glm::vec3(1.0f);
        rt.SetPosition({0.0f, 0.0f, planeDistance});
        rt.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // Dividing by the parent's scale cancels it, so the canvas fills the camera view whatever
        // it hangs under; the lower bound avoids dividing by zero.
        rt.SetLocalScale(glm::vec3(units) / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)));
    }
    // Comes last so the layout below sees the final size.
    rt.Relayout();
}

// Walks all the way up and keeps overwriting root, so the highest canvas wins over nearer ones.
Canvas *Canvas::RootCanvasOf(const GameObject *object) {
    Canvas *root = nullptr;
    for (const GameObject *o = object; o != nullptr; o = o->Parent()) {
        if (auto *c = o->GetComponent<Canvas>()) {
            root = c;
        }
    }
    return root;
}

void Canvas::OnEnable() { UiSystem::Main().AddCanvas(this); }
void Canvas::OnDisable() { UiSystem::Main().RemoveCanvas(this); }

} // namespace host

namespace host {

void Canvas::ReadFields(TemplateFields &f) {
    ReadEnum(f, "renderMode", renderMode,
             {{"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}, {"WorldSpace", RenderMode::WorldSpace}});
    f.Get("sortingOrder", sortingOrder);
    f.Get("planeDistance", planeDistance);
    f.Get("referenceResolution", referenceResolution);
}

} // namespace host
