#include "scene/CameraViewMgr.h"

#include "economy/FactoryMgr.h"
#include "framework/Send.h"
#include "host/GameTime.h"
#include "host/Log.h"
#include "host/Platform.h"
#include "host/Services.h"
#include "host/render/Camera.h"
#include "host/render/VerticalGradient.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Scene.h"
#include "host/scene/Transform.h"
#include "host/ui/Canvas.h"
#include "host/ui/Pointer.h"
#include "host/ui/UiSystem.h"
#include "scene/FactoryUI.h"
#include "scene/FactoryView.h"
#include "scene/FactoryViewMgr.h"
#include "scene/FloorUI.h"
#include "scene/FloorView.h"
#include "scene/ScreenFov.h"
#include "ui/WindowMgr.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float SKY_DISTANCE = 400.0f;
// The backdrop: sky above the horizon (at 41 % of its height from the top, where the main camera's
// level line meets it), far fields below, each a straight gradient; they meet over a 256th of it.
constexpr float HORIZON = 105.0f / 256.0f, MEET = 1.0f / 256.0f;
constexpr float FAR_CLIP = 600.0f;
constexpr float CLOSEST_FLOORS = 0.8f;
constexpr float TOP_FLOORS = 9.5f;
constexpr int ALL_FLOORS = 10;

// The critically damped spring of the common game engines' SmoothDamp, per axis.
float SmoothDamp(float current, float target, float &velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // No overshoot past the target.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0.0f;
    }
    return out;
}

// The height on the plane z = CameraViewMgr::FRAMED_Z seen at viewport fraction v (from the
// bottom) by a camera at `eye` pitched down by `pitch` radians, tanHalf = tan(fov / 2).
float HeightSeenAt(const glm::vec3 &eye, float v, float tanHalf, float pitch) {
    float k = (2.0f * v - 1.0f) * tanHalf;
    float dz = CameraViewMgr::FRAMED_Z - eye.z;
    float c = std::cos(pitch);
    float s = std::sin(pitch);
    return eye.y + dz * (k * c - s) / (c + k * s);
}

// The camera height at which a camera at `eye` (only its height changes) sees `point` at
// viewport fraction v: HeightSeenAt solved for the eye, on the point's own plane.
float EyeHeightToSee(const glm::vec3 &eye, const glm::vec3 &point, float v, float tanHalf, float pitch) {
    float k = (2.0f * v - 1.0f) * tanHalf;
    float c = std::cos(pitch);
    float s = std::sin(pitch);
    return point.y - (point.z - eye.z) * (k * c - s) / (c + k * s);
}

float TanHalfFov(float aspect) {
    return std::tan(glm::radians(CameraViewMgr::FieldOfViewFor(aspect)) * 0.5f);
}

// The lowest and highest of a rect's corners as the camera sees them (it pitches down a little).
CameraViewMgr::OverlaySpan SpanOf(const host::GameObject *widget, const glm::vec3 &eye, float aspect) {
    glm::vec3 corners[4];
    widget->GetRectTransform()->GetWorldCorners(corners);
    CameraViewMgr::OverlaySpan span{corners[0], corners[0]};
    for (const glm::vec3 &c : corners) {
        float v = CameraViewMgr::ViewportHeightOf(eye, c, aspect);
        if (v < CameraViewMgr::ViewportHeightOf(eye, span.low, aspect)) {
            span.low = c;
        }
        if (v > CameraViewMgr::ViewportHeightOf(eye, span.high, aspect)) {
            span.high = c;
        }
    }
    return span;
}

bool Shown(const host::GameObject *o) {
    return o != nullptr && o->ActiveInHierarchy() && o->GetRectTransform() != nullptr;
}

} // namespace

float CameraViewMgr::ViewportHeightOf(const glm::vec3 &eye, const glm::vec3 &point, float aspect) {
    const float pitch = glm::radians(VIEW_ANGLES.x);
    const float c = std::cos(pitch);
    const float s = std::sin(pitch);
    const float dz = std::max(1e-4f, point.z - eye.z);
    const float r = (point.y - eye.y) / dz;
    const float k = (r * c + s) / (c - r * s);
    return 0.5f * (k / TanHalfFov(aspect) + 1.0f);
}

glm::vec3 CameraViewMgr::ClearOfTopBar(const glm::vec3 &view, std::span<const OverlaySpan> overlays,
                                       glm::vec2 screen, const host::SafeInsets &insets) {
    screen = glm::max(screen, glm::vec2(1.0f));
    const float aspect = screen.x / screen.y;
    const float tanHalf = TanHalfFov(aspect);
    const float pitch = glm::radians(VIEW_ANGLES.x);
    const glm::vec2 band = FreeBand(screen, insets);
    constexpr float EDGE = 1e-4f; // an overlay that only touches the edge is clear of it
    auto cut = [&](const OverlaySpan &o, const glm::vec3 &eye) {
        return ViewportHeightOf(eye, o.low, aspect) < band.y - EDGE &&
               ViewportHeightOf(eye, o.high, aspect) > band.y + EDGE;
    };
    float lift = 0.0f; // up: the cut overlay comes down into the band
    float drop = 0.0f; // down: it rises out of the band
    for (const OverlaySpan &o : overlays) {
        if (cut(o, view)) {
            lift = std::max(lift, EyeHeightToSee(view, o.high, band.y, tanHalf, pitch) - view.y);
            drop = std::min(drop, EyeHeightToSee(view, o.low, band.y, tanHalf, pitch) - view.y);
        }
    }
    if (lift <= 0.0f) {
        return view;
    }
    const glm::vec3 lifted{view.x, view.y + lift, view.z};
    bool fits = true;
    for (const OverlaySpan &o : overlays) {
        fits = fits && !cut(o, lifted) && ViewportHeightOf(lifted, o.low, aspect) >= band.x - EDGE;
    }
    return fits ? lifted : glm::vec3{view.x, view.y + drop, view.z};
}

glm::vec2 CameraViewMgr::FreeBand(glm::vec2 screen, const host::SafeInsets &insets) {
    screen = glm::max(screen, glm::vec2(1.0f));
    float scale = host::Canvas::ScaleFor(screen);
    float bottom = (BOTTOM_BAR_HEIGHT * scale + static_cast<float>(std::max(0, insets.bottom))) / screen.y;
    float top = 1.0f - (TOP_BAR_HEIGHT * scale + static_cast<float>(std::max(0, insets.top))) / screen.y;
    // A band squeezed shut by absurd insets keeps a sliver rather than turning the view over.
    return {std::min(bottom, 0.45f), std::max(top, std::min(bottom, 0.45f) + 0.1f)};
}

glm::vec3 CameraViewMgr::FitView(const glm::vec3 &view, glm::vec2 screen, const host::SafeInsets &insets) {
    const glm::vec2 reference = host::REFERENCE_RESOLUTION;
    const float pitch = glm::radians(VIEW_ANGLES.x);
    const float refAspect = reference.x / reference.y;
    const float refTan = std::tan(glm::radians(FieldOfViewFor(refAspect)) * 0.5f);
    const glm::vec2 refBand = FreeBand(reference, {});
    screen = glm::max(screen, glm::vec2(1.0f));
    const float aspect = screen.x / screen.y;
    const float tanHalf = std::tan(glm::radians(FieldOfViewFor(aspect)) * 0.5f);
    const glm::vec2 band = FreeBand(screen, insets);
    // What the reference framing shows: this bottom edge, this much height, this much width.
    const float ground = HeightSeenAt(view, refBand.x, refTan, pitch);
    // Far enough back that both the height and the width fit; the tighter of the two wins.
    const float refDepth = FRAMED_Z - view.z;
    const float forHeight = refDepth * (refBand.y - refBand.x) * refTan / ((band.y - band.x) * tanHalf);
    const float forWidth = refDepth * refAspect * refTan / (aspect * tanHalf);
    const float depth = std::max(forHeight, forWidth);
    glm::vec3 out{view.x, 0.0f, FRAMED_Z - depth};
    // Then up or down so the reference bottom edge sits on this screen's bottom bar.
    out.y = ground - (HeightSeenAt(out, band.x, tanHalf, pitch) - out.y);
    return out;
}

float CameraViewMgr::FieldOfViewFor(float aspect) {
    if (aspect > 0.7f) {
        return 30.0f;
    }
    return aspect > 0.5f ? 35.0f : 40.0f;
}

host::Camera *CameraViewMgr::MakeCamera(host::GameObject *parent, const char *name, const glm::vec3 &position,
                                        const glm::vec3 &angles) {
    host::GameObject *o = parent ? parent->CreateChild(name) : host::Scene::Main().Create(name);
    o->GetTransform().SetLocalPosition(position);
    o->GetTransform().SetLocalEulerAngles(angles);
    auto *cam = o->AddComponent<host::Camera>();
    cam->farClip = FAR_CLIP;
    cam->clear = host::ClearMode::Color;
    glm::vec2 screen = host::UiSystem::Main().ScreenSize();
    cam->fieldOfView = FieldOfViewFor(screen.x / screen.y);
    o->AddComponent<ScreenFov>(); // and on every change of shape
    AddSky(o);
    return cam;
}

host::Camera *CameraViewMgr::TakeMainCamera() {
    if (host::Camera *cam = host::Camera::Main()) {
        return cam;
    }
    glm::vec2 screen = host::UiSystem::Main().ScreenSize();
    host::SafeInsets insets = host::Services::Get().Device().SafeArea();
    host::Camera *cam = MakeCamera(nullptr, "Main Camera", FitView(GROUND_VIEW, screen, insets), VIEW_ANGLES);
    cam->isMain = true;
    return cam;
}

namespace {

glm::vec4 Rgb(uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

std::vector<host::VerticalGradient::Stop> SkyStops() {
    const glm::vec4 skyTop = Rgb(0x3FA9F0), skyMid = Rgb(0x8ED8FF), skyLow = Rgb(0xD8F3FF);
    const glm::vec4 fieldFar = Rgb(0xA6E08A), fieldNear = Rgb(0x7BD35A);
    float skyEnds = (HORIZON - MEET * 0.5f) / HORIZON;  // of the sky's own height
    float fieldStarts = MEET * 0.5f / (1.0f - HORIZON); // of the fields' own height
    return {{0.0f, skyTop},
            {HORIZON * 0.6f, skyMid},
            {HORIZON - MEET * 0.5f, glm::mix(skyMid, skyLow, (skyEnds - 0.6f) / 0.4f)},
            {HORIZON + MEET * 0.5f, glm::mix(fieldFar, fieldNear, fieldStarts)},
            {1.0f, fieldNear}};
}

} // namespace

// A gradient backdrop fixed far behind everything, filling the view whatever it frames.
void CameraViewMgr::AddSky(host::GameObject *camera) {
    host::GameObject *sky = camera->CreateChild("Sky");
    sky->GetTransform().SetLocalPosition({0.0f, 0.0f, SKY_DISTANCE});
    auto *gradient = sky->AddComponent<host::VerticalGradient>();
    float half = SKY_DISTANCE * std::tan(glm::radians(40.0f * 0.5f)) * 1.6f;
    gradient->size = {half * 2.0f, half * 2.0f};
    gradient->stops = SkyStops();
}

void CameraViewMgr::Init() {
    // A camera of our own follows the screen's shape; one the scene brought keeps its place.
    m_fitted = host::Camera::Main() == nullptr;
    m_camera = TakeMainCamera();
    glm::vec2 screen = host::UiSystem::Main().ScreenSize();
    m_fitScreen = screen;
    m_fitInsets = host::Services::Get().Device().SafeArea();
    m_camera->fieldOfView = FieldOfViewFor(screen.x / screen.y);
    startPos = FitView(START_VIEW, screen, m_fitInsets);
    m_refitPending = m_fitted; // the overlays are placed once the factory shows
    m_snapNextFit = true;
    host::Transform &t = *m_camera->GetTransform();
    defaultPos = t.Position();
    targetPos = FactoryMgr::Instance().GetUnlcokFloorCount() > 0 ? defaultPos : startPos;
    lastPos = targetPos;
    t.SetPosition(targetPos);
    velocity = glm::vec3(0.0f);
    RefreshHighest();
    m_isClosest = highest - targetPos.y > CLOSEST_FLOORS * perFloorHeight;
    InitMsg();
}

void CameraViewMgr::InitMsg() {
    static constexpr MsgHandler<CameraViewMgr> handlers[] = {
        {SendType::FloorUnlock, &CameraViewMgr::OnFloorsChange},
        {SendType::FactoryChange, &CameraViewMgr::OnFactoryChange},
        {SendType::UnlockAllView, &CameraViewMgr::OnFloorsChange},
        {SendType::CameraToLastLockFloor, &CameraViewMgr::OnCameraToLastLockFloor},
        {SendType::ShowNewFloor, &CameraViewMgr::OnOverlaysMoved},
        {SendType::UnlockFloorSuccess, &CameraViewMgr::OnOverlaysMoved},
    };
    subscriptions.Register(this, handlers);
}

void CameraViewMgr::ClearMsg() { subscriptions.Clear(); }

void CameraViewMgr::Update() {
    UpdateFit();
    UpdateCamera();
    UpdateCloset();
}

// A resize or a rotation refits at once; moved overlays (a floor built, another factory) at
// the frame after, when every view has placed its own.
void CameraViewMgr::UpdateFit() {
    if (!m_fitted || !m_camera) {
        return;
    }
    const bool reshaped = host::UiSystem::Main().ScreenSize() != m_fitScreen ||
                          host::Services::Get().Device().SafeArea() != m_fitInsets;
    if (reshaped || m_refitPending || SignPlace() != m_fitSign) {
        Refit();
    }
}

// Where the build sign stands (it moves up a slot with each floor built); zero without one.
glm::vec3 CameraViewMgr::SignPlace() const {
    const FactoryView *view = FactoryViewMgr::Instance().CurrentFactoryView();
    const FactoryUI *sign = view != nullptr ? view->FactoryUI.get() : nullptr;
    if (sign == nullptr || sign->ItemGO == nullptr || !sign->ItemGO->ActiveInHierarchy()) {
        return glm::vec3(0.0f);
    }
    const host::Transform *group = sign->Lock != nullptr && sign->Lock->GetGameObject()->ActiveInHierarchy()
                                       ? sign->Lock
                                       : sign->TimeLock;
    if (group == nullptr || view->Trans == nullptr) {
        return glm::vec3(0.0f);
    }
    return group->Position() - view->Trans->Position();
}

void CameraViewMgr::Refit() {
    if (!m_camera) {
        return;
    }
    const glm::vec2 screen = host::UiSystem::Main().ScreenSize();
    const host::SafeInsets insets = host::Services::Get().Device().SafeArea();
    const bool reshaped = screen != m_fitScreen || insets != m_fitInsets;
    m_fitScreen = screen;
    m_fitInsets = insets;
    m_refitPending = false;
    m_fitSign = SignPlace();
    m_camera->fieldOfView = FieldOfViewFor(screen.x / screen.y);
    const bool atStart = targetPos.x != defaultPos.x || targetPos.z != defaultPos.z;
    const bool atRest = !atStart && targetPos.y == defaultPos.y;
    startPos = FitView(START_VIEW, screen, insets);
    const glm::vec3 ground = FitView(GROUND_VIEW, screen, insets);
    defaultPos = ClearOfTopBar(ground, CurrentOverlays(), screen, insets);
    RefreshHighest();
    if (atStart) {
        targetPos = startPos;
    } else {
        // At rest it stays at rest; a scroll stays where it was, inside the new range.
        const float y =
            atRest ? defaultPos.y : std::clamp(targetPos.y, defaultPos.y, std::max(defaultPos.y, highest));
        targetPos = {defaultPos.x, y, defaultPos.z};
    }
    lastPos = targetPos;
    // A new shape and the first look at a factory show their framing at once, not after a
    // glide (which an open window would hold back, too).
    const bool snap = reshaped || m_snapNextFit;
    m_snapNextFit = m_snapNextFit && m_overlays.empty();
    if (snap) {
        velocity = glm::vec3(0.0f);
        m_camera->GetTransform()->SetPosition(targetPos);
    }
}

// The current factory's overlays the player taps: the build sign and every built floor's buttons.
std::vector<CameraViewMgr::OverlaySpan> &CameraViewMgr::CurrentOverlays() {
    m_overlays.clear();
    const FactoryView *view = FactoryViewMgr::Instance().CurrentFactoryView();
    if (view == nullptr) {
        return m_overlays;
    }
    const glm::vec3 eye = FitView(GROUND_VIEW, m_fitScreen, m_fitInsets);
    const float aspect = m_fitScreen.x / std::max(1.0f, m_fitScreen.y);
    if (const FactoryUI *sign = view->FactoryUI.get()) {
        for (const host::Transform *group : {sign->Lock, sign->TimeLock}) {
            if (group != nullptr && Shown(group->GetGameObject())) {
                m_overlays.push_back(SpanOf(group->GetGameObject(), eye, aspect));
            }
        }
    }
    for (const auto &[id, floor] : view->floorViewDic) {
        if (floor->floorUI && Shown(floor->floorUI->ItemGO)) {
            m_overlays.push_back(SpanOf(floor->floorUI->ItemGO, eye, aspect));
        }
    }
    return m_overlays;
}

float CameraViewMgr::GetHighest(int builtFloors) const {
    float floors = builtFloors < ALL_FLOORS ? static_cast<float>(builtFloors) : TOP_FLOORS;
    return defaultPos.y + perFloorHeight * floors;
}

void CameraViewMgr::RefreshHighest() { highest = GetHighest(FactoryMgr::Instance().GetUnlcokFloorCount()); }

// Frozen (no drag, no glide) while the camera is off or a window is open over the main screen.
void CameraViewMgr::UpdateCamera() {
    if (!m_camera || !m_camera->Enabled() || WindowMgr::Instance().OpenList().size() >= FREE_DRAG_WINDOWS) {
        m_dragging = false;
        return;
    }
    const host::Pointer &pointer = host::Pointer::Main();
    if (pointer.Down()) {
        // A press on a button or a window is the widget's, not a scroll.
        m_dragging = !host::UiSystem::Main().PressStartedOnUi();
        firstInputPos = pointer.Position();
        lastPos = targetPos;
    }
    if (m_dragging && (pointer.Held() || pointer.Up())) {
        inputPos = pointer.Position();
        float screenHeight = host::UiSystem::Main().ScreenSize().y;
        float y = lastPos.y + (inputPos.y - firstInputPos.y) / screenHeight * DRAG_SCALE;
        targetPos.y = std::clamp(y, defaultPos.y, std::max(defaultPos.y, highest));
    }
    if (!pointer.Held()) {
        m_dragging = false;
    }
    host::Transform &t = *m_camera->GetTransform();
    float dt = host::Services::Get().Time().DeltaTime();
    glm::vec3 p = t.Position();
    p.x = SmoothDamp(p.x, targetPos.x, velocity.x, smoothTime, dt);
    p.y = SmoothDamp(p.y, targetPos.y, velocity.y, smoothTime, dt);
    p.z = SmoothDamp(p.z, targetPos.z, velocity.z, smoothTime, dt);
    t.SetPosition(p);
}

void CameraViewMgr::UpdateCloset() {
    bool flag = ClosestLast();
    if (flag != m_isClosest) {
        m_isClosest = flag;
        Send::SendMsg(SendType::CameraClosetChange);
    }
}

bool CameraViewMgr::ClosestLast() const { return highest - targetPos.y > CLOSEST_FLOORS * perFloorHeight; }

void CameraViewMgr::ShowCamera(bool show) {
    if (!m_camera) {
        host::Log::Error("m_camera is not find");
        return;
    }
    if (m_camera->Enabled() != show) {
        m_camera->SetEnabled(show);
    }
}

void CameraViewMgr::OnFactoryChange(const MsgArgs &) {
    m_refitPending = m_fitted;
    m_snapNextFit = true;
    lastPos = targetPos = defaultPos;
    velocity = glm::vec3(0.0f);
    if (m_camera) {
        m_camera->GetTransform()->SetPosition(defaultPos);
    }
    RefreshHighest();
}

void CameraViewMgr::OnFloorsChange(const MsgArgs &) {
    m_refitPending = m_fitted;
    RefreshHighest();
    // The first floor of an empty factory is built: leave the close view of the empty
    // slot for the ground view, or a drag would scroll the close view's line.
    if (targetPos.x != defaultPos.x || targetPos.z != defaultPos.z) {
        lastPos = targetPos = defaultPos;
    }
}

void CameraViewMgr::OnCameraToLastLockFloor(const MsgArgs &) { targetPos.y = highest; }
