#pragma once
// CameraViewMgr: the main 3D camera of the factory screen. A drag on the scene
// scrolls it up and down the shown factory within a range that grows with the
// built floors (not a drag that starts on a widget, and not while a window is
// open over the main screen); the motion is smoothed. It snaps back to the
// ground view when the factory changes, glides to the top on request, reports
// whether it is away from the top (IsClosest), and is switched off while the
// portal to the next world shows. The camera carries the sky backdrop.
// The ground and close views are framed on the 9:16 reference screen; on any
// other shape (and safe area) the camera steps back or up so the same stretch
// of the factory sits between the top bar and the bottom bar, then up a little
// where an overlay of the factory (the build sign, a floor's buttons) would sit
// half under the top bar. It fits again when the window's size or safe area
// changes (a resize, a rotation) and when the built floors change.
#include "framework/MsgArgs.h"
#include "framework/Singleton.h"
#include "framework/SubscriptionSet.h"

#include "host/Platform.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace host {
class Camera;
class GameObject;
} // namespace host

class CameraViewMgr : public Singleton<CameraViewMgr> {
public:
    // The ground view of a factory with built floors (the camera's place at start-up).
    static constexpr glm::vec3 GROUND_VIEW{0.35f, 2.2f, -19.0f};
    // The view of a factory with no floor built yet: close on the empty first slot.
    static constexpr glm::vec3 START_VIEW{0.35f, 0.2f, -12.5f};
    // What covers the scene, in reference-canvas pixels: the top data bar and the bottom bar.
    static constexpr float TOP_BAR_HEIGHT = 300.0f;
    static constexpr float BOTTOM_BAR_HEIGHT = 260.0f;
    // The depth of the factory's front, where a framing is measured.
    static constexpr float FRAMED_Z = -1.0f;
    static constexpr glm::vec3 VIEW_ANGLES{6.0f, 0.0f, 0.0f};
    static constexpr float DRAG_SCALE = -15.0f; // screen heights of drag -> camera units
    static constexpr int FREE_DRAG_WINDOWS = 3; // the main screen and the top bar are two

    // Lifecycle: Init takes (or makes) the main camera, sets the field of view
    // by the screen's aspect and the ground view, then registers the listeners.
    void Init();
    void Clear() { ClearMsg(); }
    void InitMsg();
    void ClearMsg();
    void Update();

    // Field of view for a width / height ratio: 30 above 0.7, 35 above 0.5, else 40.
    static float FieldOfViewFor(float aspect);
    // A view framed on the reference screen, moved so that on this screen the
    // same width and the same stretch of height at FRAMED_Z fit between the bars,
    // its bottom edge on the bottom bar; the reference screen gets `view` back.
    static glm::vec3 FitView(const glm::vec3 &view, glm::vec2 screen, const host::SafeInsets &insets);
    // The free band between the bars as viewport fractions from the bottom (x bottom, y top).
    static glm::vec2 FreeBand(glm::vec2 screen, const host::SafeInsets &insets);
    // A world-space overlay's lowest and highest points.
    struct OverlaySpan {
        glm::vec3 low{0.0f};
        glm::vec3 high{0.0f};
    };
    // `view` moved up just enough that no overlay sits half under the top bar (each is
    // wholly in the band or wholly above it), unless that would push one under the
    // bottom bar: then down so the cut one leaves the band instead.
    static glm::vec3 ClearOfTopBar(const glm::vec3 &view, std::span<const OverlaySpan> overlays,
                                   glm::vec2 screen, const host::SafeInsets &insets);
    // Where a camera at `eye` (VIEW_ANGLES, the shape's field of view) sees `point`, as a
    // viewport fraction from the bottom.
    static float ViewportHeightOf(const glm::vec3 &eye, const glm::vec3 &point, float aspect);
    // Fits the ground and start views to the screen and safe area as they are now (and
    // the current factory's overlays); the camera keeps a scroll the player made.
    void Refit();
    // Top of the scroll range for n built floors.
    float GetHighest(int builtFloors) const;
    bool ClosestLast() const;
    void ShowCamera(bool show);
    // A perspective camera with the sky backdrop under `parent` (a scene root when null),
    // its field of view set for the screen and kept so through resizes (ScreenFov).
    static host::Camera *MakeCamera(host::GameObject *parent, const char *name, const glm::vec3 &position,
                                    const glm::vec3 &angles);

    host::Camera *m_camera = nullptr;
    glm::vec2 firstInputPos{0.0f};
    glm::vec2 inputPos{0.0f};
    glm::vec3 defaultPos{0.0f};
    glm::vec3 lastPos{0.0f};
    glm::vec3 targetPos{0.0f};
    float perFloorHeight = 2.4f;
    float highest = 0;
    glm::vec3 velocity{0.0f};
    float smoothTime = 0.2f;
    bool IsClosest() const { return m_isClosest; }
    // The close view of an empty factory, START_VIEW fitted to the screen at Init.
    glm::vec3 startPos = START_VIEW;

private:
    void UpdateFit();
    glm::vec3 SignPlace() const;
    std::vector<OverlaySpan> &CurrentOverlays();
    void UpdateCamera();
    void UpdateCloset();
    void RefreshHighest();
    host::Camera *TakeMainCamera();
    static void AddSky(host::GameObject *camera);

    void OnFactoryChange(const MsgArgs &);
    void OnFloorsChange(const MsgArgs &);
    void OnCameraToLastLockFloor(const MsgArgs &);
    void OnOverlaysMoved(const MsgArgs &) { m_refitPending = m_fitted; }

    bool m_isClosest = false;
    SubscriptionSet subscriptions;
    bool m_dragging = false; // a press on the scene (not on a widget) is being dragged
    // The shape the views were last fitted to; a camera found in the scene is not refitted.
    glm::vec2 m_fitScreen{0.0f};
    host::SafeInsets m_fitInsets;
    bool m_fitted = false;
    bool m_snapNextFit = false;          // the first fit of a factory's look jumps there
    bool m_refitPending = false;         // the factory's overlays moved: fit at the next frame
    glm::vec3 m_fitSign{0.0f};           // the sign's place (from its factory) at the last fit
    std::vector<OverlaySpan> m_overlays; // scratch, kept warm
};
