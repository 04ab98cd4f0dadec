/*
 * Turns pointer samples into calls on receivers, and converts between window pixels, UI world
 * units and rays into the 3D scene. For each sample, Raycast sorts the root canvases and searches
 * their trees for a graphic, FindReceiver climbs from that object to an ancestor willing to take
 * the event, and Each calls the handlers there. The press state set on Down is shared with Move
 * and Up. Handlers can change it through Forget during dispatch, so members are updated before
 * calling out and checked again afterwards. Canvases, layout groups and receivers are held as raw
 * pointers and must be unregistered before they are destroyed.
 */
#include "host/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <limits>

#include "host/Platform.h"
#include "host/Services.h"
#include "host/render/Camera.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Graphic.h"
#include "host/ui/LayoutGroup.h"
#include "host/ui/Pointer.h"
#include "host/ui/PointerReceiver.h"
#include "host/ui/RectMask2D.h"
#include "host/ui/TweenRunner.h"

namespace host {

namespace {

// Where the ray meets the object's rect plane, in its local space; false when parallel or behind.
bool LocalHit(const GameObject &go, const Ray &ray, glm::vec2 &local, float &distance) {
    const RectTransform *rt = go.GetRectTransform();
    if (rt == nullptr) {
        return false;
    }
    glm::mat4 inv = rt->WorldToLocal();
    // w = 1 moves the origin as a point, while w = 0 keeps the object's translation out of the
    // direction.
    glm::vec3 o = glm::vec3(inv * glm::vec4(ray.origin, 1.0f));
    glm::vec3 d = glm::vec3(inv * glm::vec4(ray.direction, 0.0f));
    if (std::abs(d.z) < 1e-9f) {
        return false;
    }
    // The rect lies at local z = 0, so with o.z = -10 and d.z = 2 the ray reaches it at t = 5.
    float t = -o.z / d.z;
    if (t < 0.0f) {
        return false;
    }
    local = glm::vec2(o + d * t);
    // Measured in world units, so hits on canvases of different scale can be compared.
    glm::vec3 world = rt->TransformPoint(glm::vec3(local, 0.0f));
    distance = glm::length(world - ray.origin);
    return true;
}

// True when the ray crosses the rect, edges included. The distance is written once the plane is
// met, even if the point then misses the rect, so use it only when the result is true.
bool Inside(const GameObject &go, const Ray &ray, float *distance = nullptr) {
    glm::vec2 p;
    float dist = 0;
    if (!LocalHit(go, ray, p, dist)) {
        return false;
    }
    Rect r = go.GetRectTransform()->GetRect();
    if (distance != nullptr) {
        *distance = dist;
    }
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

// Depth-first search that returns the object holding the hit graphic, not a receiver. A null from
// a group or mask check prunes the whole subtree, and a disabled CanvasGroup or RectMask2D has no
// effect.
GameObject *HitNode(GameObject *go, const Ray &ray) {
    if (!go->ActiveInHierarchy()) {
        return nullptr;
    }
    auto *group = go->GetComponent<CanvasGroup>();
    if (group != nullptr && group->Enabled() && !group->blocksRaycasts) {
        return nullptr;
    }
    auto *mask = go->GetComponent<RectMask2D>();
    if (mask != nullptr && mask->Enabled() && !Inside(*go, ray)) {
        return nullptr;
    }
    for (int i = go->ChildCount() - 1; i >= 0; --i) {
        if (GameObject *hit = HitNode(go->GetChild(i), ray)) {
            return hit;
        }
    }
    // Tested after the children because they are drawn over their parent's own graphic.
    auto *g = go->GetComponent<Graphic>();
    if (g != nullptr && g->Enabled() && g->RaycastTarget() && Inside(*go, ray)) {
        return go;
    }
    return nullptr;
}

// Sibling indices from the root down: the third child of the first child of a root at index 4
// gives {4, 0, 2}. Comparing two such paths element by element gives hierarchy order, with a
// parent before its descendants.
void HierarchyPath(const GameObject *go, std::vector<int> &path) {
    path.clear();
    for (const GameObject *o = go; o != nullptr; o = o->Parent()) {
        path.push_back(o->GetSiblingIndex());
    }
    std::reverse(path.begin(), path.end());
}

} // namespace

UiSystem &UiSystem::Main() {
    // Never deleted, so components that unregister during program exit still find a live object.
    static UiSystem *system = new UiSystem();
    return *system;
}

void UiSystem::Update() {
    Pointer::Main().BeginFrame();
    // Fitting comes before dispatch so that hit-testing uses rects laid out for the current
    // window. The exact comparison works because both sizes are whole numbers held as floats.
    if (m_screenDirty || ScreenSize() != m_fitted) {
        FitCanvases();
    }
    Dispatch();
    TweenRunner::Main().Update();
}

void UiSystem::LateUpdate() {
    // Outer groups first (they were registered first when a window was built top-down).
    // On a copy (a layout may add or remove groups), kept between frames so it does not allocate.
    m_layoutPass.assign(m_layouts.begin(), m_layouts.end());
    // A group added during the pass is not in the copy and waits for the next LateUpdate.
    for (LayoutGroup *g : m_layoutPass) {
        g->LayoutIfChanged();
    }
    m_layoutPass.clear();
}

void UiSystem::AddLayout(LayoutGroup *group) {
    // A second registration is ignored and the group keeps its first place in the order.
    if (std::find(m_layouts.begin(), m_layouts.end(), group) == m_layouts.end()) {
        m_layouts.push_back(group);
    }
}

void UiSystem::RemoveLayout(LayoutGroup *group) { std::erase(m_layouts, group); }

void UiSystem::SetScreenSize(const glm::vec2 &pixels) {
    // Sizes under one pixel are dropped and the previous size stays. Fractions are cut, so 800.7
    // becomes 800. The next Update sees the difference from m_fitted and refits.
    if (pixels.x >= 1 && pixels.y >= 1) {
        Services::Get().Device().SetScreen({static_cast<int>(pixels.x), static_cast<int>(pixels.y)});
    }
}

glm::vec2 UiSystem::ScreenSize() const {
    host::ScreenSize s = Services::Get().Device().Screen();
    // At least 1 each way, since the conversions below divide by these values.
    return {static_cast<float>(std::max(1, s.width)), static_cast<float>(std::max(1, s.height))};
}

void UiSystem::FitCanvases() {
    // Cleared before fitting, so a canvas registered meanwhile sets it again and is fitted on the
    // next Update.
    m_screenDirty = false;
    m_fitted = ScreenSize();
    std::vector<Canvas *> canvases = m_canvases; // fitting may not change the list, but be safe
    for (Canvas *c : canvases) {
        // Nested canvases are passed over; only the root of a screen-space tree is fitted.
        if (c->IsScreenSpace() && Canvas::RootCanvasOf(c->GetGameObject()) == c) {
            c->Fit(m_fitted);
        }
    }
}

glm::vec3 UiSystem::ScreenToUiWorld(const glm::vec2 &px) const {
    const glm::vec2 screen = ScreenSize();
    // The window height spans twice UI_CAMERA_HALF_HEIGHT, and x uses the same scale. In an
    // 800x600 window, pixel (400, 600) maps to x = 0 and y = UI_CAMERA_HALF_HEIGHT.
    float unitsPerPixel = 2.0f * UI_CAMERA_HALF_HEIGHT / screen.y;
    return {(px.x - screen.x * 0.5f) * unitsPerPixel, (px.y - screen.y * 0.5f) * unitsPerPixel, 0.0f};
}

glm::vec2 UiSystem::UiWorldToScreen(const glm::vec3 &world) const {
    const glm::vec2 screen = ScreenSize();
    // The inverse of ScreenToUiWorld; the world z plays no part.
    float pixelsPerUnit = screen.y / (2.0f * UI_CAMERA_HALF_HEIGHT);
    return {world.x * pixelsPerUnit + screen.x * 0.5f, world.y * pixelsPerUnit + screen.y * 0.5f};
}

void UiSystem::SetWorldCamera(const Transform *camera, float fovDegrees) {
    // Only the pointer is kept, so the transform must stay alive until another one or null is set.
    m_worldCamera = camera;
    m_worldFov = fovDegrees;
}

bool UiSystem::WorldRay(const glm::vec2 &px, Ray &ray) const {
    const glm::vec2 screen = ScreenSize();
    if (m_worldCamera == nullptr) {
        // The scene's main camera, with the renderer's own projection.
        const Camera *cam = Camera::Main();
        if (cam == nullptr || !cam->IsActiveAndEnabled()) {
            return false;
        }
        ScreenRay r = cam->ScreenPointToRay(px, screen);
        ray.origin = r.origin;
        ray.direction = r.direction;
        return true;
    }
    float tanHalf = std::tan(glm::radians(m_worldFov) * 0.5f);
    float aspect = screen.x / screen.y;
    // Maps pixels to -1..1 across the window: x = 600 of 800 gives 0.5.
    float nx = px.x / screen.x * 2.0f - 1.0f;
    float ny = px.y / screen.y * 2.0f - 1.0f;
    ray.origin = m_worldCamera->Position();
    // Offsets are taken on a plane one unit ahead of the camera, where the top edge lies tanHalf
    // above the centre. Width follows from the aspect because the field of view is vertical.
    ray.direction =
        glm::normalize(m_worldCamera->Forward() + m_worldCamera->Right() * (nx * tanHalf * aspect) +
                       m_worldCamera->Up() * (ny * tanHalf));
    return true;
}

glm::vec2 UiSystem::WorldToScreen(const glm::vec3 &world) const {
    const glm::vec2 screen = ScreenSize();
    if (m_worldCamera == nullptr) {
        const Camera *cam = Camera::Main();
        return cam != nullptr ? glm::vec2(cam->WorldToScreenPoint(world, screen)) : glm::vec2(0.0f);
    }
    glm::vec3 local = m_worldCamera->InverseTransformPoint(world);
    // Points at or behind the camera return (-1, -1), which is outside the window. This also keeps
    // the division by depth below away from zero.
    if (local.z <= 1e-6f) {
        return glm::vec2(-1.0f);
    }
    float tanHalf = std::tan(glm::radians(m_worldFov) * 0.5f);
    float aspect = screen.x / screen.y;
    // Undoes the mapping in WorldRay. With a 90 degree field of view and a square window, x = 5 at
    // depth 10 gives nx = 0.5, which is 75% of the width.
    float nx = local.x / (local.z * tanHalf * aspect);
    float ny = local.y / (local.z * tanHalf);
    return {(nx + 1.0f) * 0.5f * screen.x, (ny + 1.0f) * 0.5f * screen.y};
}

bool UiSystem::ScreenPointOf(const GameObject *widget, glm::vec2 &point) const {
    const RectTransform *rt = widget != nullptr ? widget->GetRectTransform() : nullptr;
    const Canvas *canvas = widget != nullptr ? Canvas::RootCanvasOf(widget) : nullptr;
    if (rt == nullptr || canvas == nullptr) {
        return false;
    }
    // Uses the rect's centre because the transform's own origin need not lie there. The root
    // canvas then decides which camera projects it.
    glm::vec3 centre = rt->TransformPoint(glm::vec3(rt->GetRect().Center(), 0.0f));
    point = canvas->IsScreenSpace() ? UiWorldToScreen(centre) : WorldToScreen(centre);
    return true;
}

// Fills the list with active root canvases of one kind, topmost first. Nested canvases are left
// out because HitNode reaches them through their root, so their own sortingOrder has no influence
// here.
void UiSystem::SortCanvases(std::vector<Canvas *> &out, bool screenSpace) const {
    out.clear();
    for (Canvas *c : m_canvases) {
        if (c->IsScreenSpace() == screenSpace && c->IsActiveAndEnabled() &&
            Canvas::RootCanvasOf(c->GetGameObject()) == c) {
            out.push_back(c);
        }
    }
    // Each canvas's key once, into kept slots (their path buffers stay warm); std::sort
    // with the list position as the last key is stable and, unlike stable_sort, needs no buffer.
    size_t n = out.size();
    // The key list only grows. Slots past n may hold entries from an earlier call, so the sort and
    // the copy back stop at n.
    if (m_canvasKeys.size() < n) {
        m_canvasKeys.resize(n);
    }
    for (size_t i = 0; i < n; ++i) {
        CanvasKey &key = m_canvasKeys[i];
        key.canvas = out[i];
        key.order = out[i]->sortingOrder;
        key.index = i;
        HierarchyPath(out[i]->GetGameObject(), key.path);
    }
    std::sort(m_canvasKeys.begin(), m_canvasKeys.begin() + static_cast<std::ptrdiff_t>(n),
              [](const CanvasKey &a, const CanvasKey &b) {
                  if (a.order != b.order) {
                      return a.order > b.order;
                  }
                  if (a.path != b.path) {
                      return a.path > b.path; // later in the hierarchy is drawn on top
                  }
                  return a.index < b.index;
              });
    for (size_t i = 0; i < n; ++i) {
        out[i] = m_canvasKeys[i].canvas;
    }
}

GameObject *UiSystem::Raycast(const glm::vec2 &px) const {
    // Hit-testing calls no game code, so one kept list serves every call (a drag tests every frame).
    std::vector<Canvas *> &canvases = m_rayCanvases;
    SortCanvases(canvases, true);
    // The ray starts on the z = 0 plane, so a rect lying in that plane is met at t = 0, which
    // LocalHit accepts.
    Ray uiRay{ScreenToUiWorld(px), {0.0f, 0.0f, 1.0f}};
    for (Canvas *c : canvases) {
        if (GameObject *hit = HitNode(c->GetGameObject(), uiRay)) {
            return hit;
        }
    }
    // World-space canvases first: with none, the ray (a search of the scene for its camera) is not needed.
    SortCanvases(canvases, false);
    Ray worldRay;
    if (canvases.empty() || !WorldRay(px, worldRay)) {
        return nullptr;
    }
    GameObject *best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Canvas *c : canvases) {
        GameObject *hit = HitNode(c->GetGameObject(), worldRay);
        float distance = 0;
        // HitNode returns only the object, so Inside runs again to obtain its distance. At equal
        // distances the canvas sorted first wins.
        if (hit != nullptr && Inside(*hit, worldRay, &distance) && distance < bestDistance) {
            best = hit;
            bestDistance = distance;
        }
    }
    return best;
}

bool UiSystem::IsPointerOverUi() const { return Raycast(Pointer::Main().Position()) != nullptr; }

// Climbs from the hit object, so a press on a label reaches the button around it. Press, Drag and
// Hover are searched separately and may end on different objects, such as a button inside a
// draggable list.
PointerReceiver *UiSystem::FindReceiver(GameObject *hit, Want want) const {
    for (GameObject *o = hit; o != nullptr; o = o->Parent()) {
        for (int i = 0; i < o->ComponentCount(); ++i) {
            auto *r = dynamic_cast<PointerReceiver *>(o->GetComponentAt(i));
            bool wanted = want == Want::Drag    ? r != nullptr && r->WantsDrag()
                          : want == Want::Hover ? r != nullptr && r->WantsHover()
                                                : r != nullptr && r->WantsPress();
            if (wanted && r->IsActiveAndEnabled()) {
                return r;
            }
        }
    }
    return nullptr;
}

// Every receiver on the object of `first` that wants the event gets it, in component order.
template <class F> void UiSystem::Each(PointerReceiver *first, Want want, F &&f) {
    GameObject *go = first->GetGameObject();
    if (go == nullptr) {
        return;
    }
    // Collected before any call, so handlers may add or remove components without upsetting the
    // index loop. The list is then fixed: a receiver disabled by an earlier handler is still
    // called.
    std::vector<PointerReceiver *> all;
    for (int i = 0; i < go->ComponentCount(); ++i) {
        auto *r = dynamic_cast<PointerReceiver *>(go->GetComponentAt(i));
        bool wanted = r != nullptr && (want == Want::Drag    ? r->WantsDrag()
                                       : want == Want::Hover ? r->WantsHover()
                                                             : r->WantsPress());
        if (wanted && r->IsActiveAndEnabled()) {
            all.push_back(r);
        }
    }
    for (PointerReceiver *r : all) {
        f(*r);
    }
}

void UiSystem::UpdateHover(const PointerEvent &ev) {
    PointerReceiver *now = FindReceiver(Raycast(ev.position), Want::Hover);
    if (now == m_hovered) {
        return;
    }
    PointerReceiver *old = m_hovered;
    // Stored before the exit handlers run, so that Forget can clear it if one of them removes the
    // new receiver. The check before OnPointerEnter then skips the call.
    m_hovered = now;
    if (old != nullptr) {
        Each(old, Want::Hover, [&](PointerReceiver &r) { r.OnPointerExit(ev); });
    }
    if (now != nullptr && now == m_hovered) {
        Each(now, Want::Hover, [&](PointerReceiver &r) { r.OnPointerEnter(ev); });
    }
}

void UiSystem::Dispatch() {
    for (const PointerSample &s : Pointer::Main().Events()) {
        // The delta is measured from the previous sample, whatever its phase. Until a Down
        // replaces it, pressPosition is that of the last press.
        PointerEvent ev{s.position, m_pressPosition, s.position - m_lastPosition};
        m_lastPosition = s.position;
        UpdateHover(ev);
        switch (s.phase) {
        case PointerPhase::Down: {
            // Cast again because the hover handlers just called may have changed what lies under
            // the pointer.
            GameObject *hit = Raycast(s.position);
            // Up does not reset this, so it describes the latest press until the next Down.
            m_pressOnUi = hit != nullptr;
            m_pressPosition = ev.pressPosition = s.position;
            m_pressed = FindReceiver(hit, Want::Press);
            m_dragger = FindReceiver(hit, Want::Drag);
            m_dragging = false;
            m_eligibleForClick = true;
            if (m_pressed != nullptr) {
                Each(m_pressed, Want::Press, [&](PointerReceiver &r) { r.OnPointerDown(ev); });
            }
            break;
        }
        case PointerPhase::Move:
            // A drag starts at exactly the threshold too: from (100, 100) to (106, 108) is 10
            // pixels. That same sample then also sends OnDrag.
            if (m_dragger != nullptr && !m_dragging &&
                glm::length(s.position - m_pressPosition) >= DRAG_THRESHOLD) {
                m_dragging = true;
                Each(m_dragger, Want::Drag, [&](PointerReceiver &r) { r.OnBeginDrag(ev); });
                if (m_pressed != nullptr && m_pressed != m_dragger) {
                    // A drag taking over cancels the press beneath it: no click.
                    PointerReceiver *pressed = m_pressed;
                    m_pressed = nullptr;
                    m_eligibleForClick = false;
                    Each(pressed, Want::Press, [&](PointerReceiver &r) { r.OnPointerUp(ev); });
                }
            }
            // Checked again because OnBeginDrag may have led to Forget, which clears both members.
            if (m_dragging && m_dragger != nullptr) {
                Each(m_dragger, Want::Drag, [&](PointerReceiver &r) { r.OnDrag(ev); });
            }
            break;
        case PointerPhase::Up: {
            // The press is copied to locals and cleared before any handler runs, so handlers
            // already see it as finished.
            PointerReceiver *pressed = m_pressed;
            PointerReceiver *dragger = m_dragging ? m_dragger : nullptr;
            bool eligible = m_eligibleForClick && !m_dragging;
            m_pressed = nullptr;
            m_dragger = nullptr;
            m_dragging = false;
            m_eligibleForClick = false;
            // Memory of receivers disabled by a handler stays valid until the scene's next safe point.
            if (pressed != nullptr) {
                Each(pressed, Want::Press, [&](PointerReceiver &r) { r.OnPointerUp(ev); });
                // A click needs the release to land on the receiver that was pressed. The raycast
                // runs after OnPointerUp, so a widget hidden by that handler gets no click.
                if (eligible && pressed->IsActiveAndEnabled() &&
                    FindReceiver(Raycast(s.position), Want::Press) == pressed) {
                    Each(pressed, Want::Press, [&](PointerReceiver &r) { r.OnPointerClick(ev); });
                }
            }
            if (dragger != nullptr && dragger->IsActiveAndEnabled()) {
                Each(dragger, Want::Drag, [&](PointerReceiver &r) { r.OnEndDrag(ev); });
            }
            break;
        }
        }
    }
}

void UiSystem::AddCanvas(Canvas *canvas) {
    if (std::find(m_canvases.begin(), m_canvases.end(), canvas) == m_canvases.end()) {
        m_canvases.push_back(canvas);
        // Makes the next Update fit the new canvas even though the window size is unchanged.
        m_screenDirty = true;
    }
}

void UiSystem::RemoveCanvas(Canvas *canvas) { std::erase(m_canvases, canvas); }

// Drops every reference to the receiver without sending it an up, exit or end-drag event. Losing
// the dragger also ends the drag.
void UiSystem::Forget(PointerReceiver *receiver) {
    if (m_pressed == receiver) {
        m_pressed = nullptr;
    }
    if (m_dragger == receiver) {
        m_dragger = nullptr;
        m_dragging = false;
    }
    if (m_hovered == receiver) {
        m_hovered = nullptr;
    }
}

} // namespace host
