#include "scene/CameraViewMgr.h"

#include "economy/FactoryMgr.h"
#include "framework/Send.h"
#include "host/GameTime.h"
#include "host/Log.h"
#include "host/Services.h"
#include "host/render/Camera.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/scene/Transform.h"
#include "host/ui/Pointer.h"
#include "host/ui/UiSystem.h"
#include "ui/WindowMgr.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float SKY_DISTANCE = 400.0f;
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

} // namespace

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
    AddSky(o);
    return cam;
}

host::Camera *CameraViewMgr::TakeMainCamera() {
    if (host::Camera *cam = host::Camera::Main()) {
        return cam;
    }
    host::Camera *cam = MakeCamera(nullptr, "Main Camera", GROUND_VIEW, VIEW_ANGLES);
    cam->isMain = true;
    return cam;
}

// A gradient backdrop fixed far behind everything, filling the view whatever it frames.
void CameraViewMgr::AddSky(host::GameObject *camera) {
    host::GameObject *sky = camera->CreateChild("Sky");
    sky->GetTransform().SetLocalPosition({0.0f, 0.0f, SKY_DISTANCE});
    auto *sprite = sky->AddComponent<host::SpriteRenderer>();
    sprite->SetSprite("UI", "sky");
    float half = SKY_DISTANCE * std::tan(glm::radians(40.0f * 0.5f)) * 1.6f;
    sprite->size = {half * 2.0f, half * 2.0f};
}

void CameraViewMgr::Init() {
    m_camera = TakeMainCamera();
    glm::vec2 screen = host::UiSystem::Main().ScreenSize();
    m_camera->fieldOfView = FieldOfViewFor(screen.x / screen.y);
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
    };
    subscriptions.Register(this, handlers);
}

void CameraViewMgr::ClearMsg() { subscriptions.Clear(); }

void CameraViewMgr::Update() {
    UpdateCamera();
    UpdateCloset();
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
    lastPos = targetPos = defaultPos;
    velocity = glm::vec3(0.0f);
    if (m_camera) {
        m_camera->GetTransform()->SetPosition(defaultPos);
    }
    RefreshHighest();
}

void CameraViewMgr::OnFloorsChange(const MsgArgs &) {
    RefreshHighest();
    // The first floor of an empty factory is built: leave the close view of the empty
    // slot for the ground view, or a drag would scroll the close view's line.
    if (targetPos.x != defaultPos.x || targetPos.z != defaultPos.z) {
        lastPos = targetPos = defaultPos;
    }
}

void CameraViewMgr::OnCameraToLastLockFloor(const MsgArgs &) { targetPos.y = highest; }
