#pragma once
// The UI's per-frame driver: canvas fitting on window resize, pointer
// hit-testing and event dispatch, and tweens.
//
// Hit-testing walks the screen-space canvases from the top (highest
// sortingOrder, then the later one in the hierarchy) and, inside each, the
// children from the last sibling (drawn on top) down, skipping inactive
// objects, subtrees under a CanvasGroup that does not block raycasts, points
// outside a RectMask2D, and graphics that are no raycast target. When no
// screen canvas is hit, world-space canvases are tried by a ray from the main
// camera (nearest first). A press that starts on UI is reported by
// PressStartedOnUi so the camera drag ignores it.
//
// Frame order: Pointer::BeginFrame, fit canvases if the window changed,
// dispatch this frame's pointer events, advance tweens.
#include "host/ui/UiEvent.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace host {

class Canvas;
class LayoutGroup;
class GameObject;
class PointerReceiver;
struct PointerEvent;
class Transform;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class UiSystem {
public:
    static UiSystem &Main();

    // Frame: Update once per frame before the game's frame (input, tweens),
    // LateUpdate after it (layout groups whose inputs changed).
    void Update();
    void LateUpdate();

    // Window size in window units: the platform's screen size (the driver keeps it current).
    void SetScreenSize(const glm::vec2 &pixels);
    glm::vec2 ScreenSize() const;
    // Refits every screen-space canvas now (also done by Update after a resize).
    void FitCanvases();

    // UI camera conversions (window pixels, bottom-left origin)
    glm::vec3 ScreenToUiWorld(const glm::vec2 &pixels) const; // on the z = 0 plane
    glm::vec2 UiWorldToScreen(const glm::vec3 &world) const;

    // The 3D camera for world-space canvases: by default the scene's main Camera;
    // a transform and vertical field of view set here take its place (null restores it).
    void SetWorldCamera(const Transform *camera, float fovDegrees);
    bool WorldRay(const glm::vec2 &pixels, Ray &ray) const;
    glm::vec2 WorldToScreen(const glm::vec3 &world) const; // through the main camera

    // The window pixel at the centre of a widget's rect (through the UI camera, or the
    // 3D camera for a world-space canvas); false when it has no rect or canvas. Tests
    // tap widgets by path with it: Pointer::Main().Tap(point).
    bool ScreenPointOf(const GameObject *widget, glm::vec2 &point) const;

    // Hit-testing: the topmost raycast-target graphic's object under the point; null when none.
    GameObject *Raycast(const glm::vec2 &pixels) const;
    bool IsPointerOverUi() const;
    bool PressStartedOnUi() const { return m_pressOnUi; }

    // Fires after any button's own click listeners (the tap sound listens here).
    UiEvent onAnyClick;

    // Registration
    void AddCanvas(Canvas *canvas);
    void RemoveCanvas(Canvas *canvas);
    void Forget(PointerReceiver *receiver);
    void AddLayout(LayoutGroup *group);
    void RemoveLayout(LayoutGroup *group);

private:
    UiSystem() = default;
    void Dispatch();
    void SortCanvases(std::vector<Canvas *> &out, bool screenSpace) const;
    enum class Want { Press, Drag, Hover };
    PointerReceiver *FindReceiver(GameObject *hit, Want want) const;
    void UpdateHover(const PointerEvent &ev);
    template <class F> void Each(PointerReceiver *first, Want want, F &&f);

    glm::vec2 m_fitted{0.0f}; // the size the canvases were last fitted to
    bool m_screenDirty = true;
    std::vector<Canvas *> m_canvases;
    std::vector<LayoutGroup *> m_layouts;
    // Scratch lists kept warm between frames: the layout pass and hit-testing.
    std::vector<LayoutGroup *> m_layoutPass;
    mutable std::vector<Canvas *> m_rayCanvases;
    struct CanvasKey {
        Canvas *canvas = nullptr;
        int order = 0;
        size_t index = 0;
        std::vector<int> path;
    };
    mutable std::vector<CanvasKey> m_canvasKeys;
    const Transform *m_worldCamera = nullptr;
    float m_worldFov = 60.0f;

    // The press in progress
    PointerReceiver *m_pressed = nullptr;
    PointerReceiver *m_dragger = nullptr;
    PointerReceiver *m_hovered = nullptr;
    bool m_dragging = false;
    bool m_eligibleForClick = false;
    bool m_pressOnUi = false;
    glm::vec2 m_pressPosition{0.0f};
    glm::vec2 m_lastPosition{0.0f};
};

// Drag starts after the pointer moves this far (window pixels) from the press.
constexpr float DRAG_THRESHOLD = 10.0f;

} // namespace host
