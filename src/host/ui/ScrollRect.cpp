/*
 * Scrolls a content rectangle by moving its anchored position. The offset is not stored but read
 * back from the content, and every move goes through SetOffset, which clamps it, respects the axis
 * switches and fires onValueChanged. A drag turns pixel deltas into content units and measures a
 * velocity; once the drag ends, Update keeps moving by that velocity while it fades.
 */
#include "host/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "host/GameTime.h"
#include "host/Services.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/scene/TemplateFields.h"
#include "host/ui/UiSystem.h"

namespace host {

// The cached rectangles, the motion state and the onValueChanged listeners are not copied, so the
// copy looks up its own content and viewport.
ScrollRect::ScrollRect(const ScrollRect &other)
    : ComponentOf<ScrollRect, PointerReceiver>(other), contentPath(other.contentPath),
      viewportPath(other.viewportPath), vertical(other.vertical), horizontal(other.horizontal),
      inertia(other.inertia), decelerationRate(other.decelerationRate) {}

RectTransform *ScrollRect::Content() const {
    // A successful lookup is kept; a failed one is tried again on the next call.
    if (m_content == nullptr && GetGameObject() != nullptr) {
        GameObject *go = GetGameObject()->Find(contentPath);
        m_content = go != nullptr ? go->GetRectTransform() : nullptr;
    }
    return m_content;
}

RectTransform *ScrollRect::Viewport() const {
    if (m_viewport == nullptr && GetGameObject() != nullptr) {
        GameObject *go = viewportPath.empty() ? GetGameObject() : GetGameObject()->Find(viewportPath);
        // A viewport path that leads nowhere falls back to this object's own rectangle.
        m_viewport = go != nullptr ? go->GetRectTransform() : GetGameObject()->GetRectTransform();
    }
    return m_viewport;
}

glm::vec2 ScrollRect::MaxOffset() const {
    RectTransform *c = Content();
    RectTransform *v = Viewport();
    if (c == nullptr || v == nullptr) {
        return glm::vec2(0.0f);
    }
    // Content 2400 high in a viewport 600 high can scroll 1800. Content smaller than the viewport
    // gives 0, not a negative range.
    return glm::max(c->Size() - v->Size(), glm::vec2(0.0f));
}

glm::vec2 ScrollRect::Offset() const {
    RectTransform *c = Content();
    if (c == nullptr) {
        return glm::vec2(0.0f);
    }
    glm::vec2 p = c->AnchoredPosition();
    return {-p.x, p.y};
}

void ScrollRect::SetOffset(const glm::vec2 &offset) {
    RectTransform *c = Content();
    if (c == nullptr) {
        return;
    }
    glm::vec2 clamped = glm::clamp(offset, glm::vec2(0.0f), MaxOffset());
    // A locked axis keeps its present value, even if that lies outside the clamped range.
    if (!horizontal) {
        clamped.x = Offset().x;
    }
    if (!vertical) {
        clamped.y = Offset().y;
    }
    glm::vec2 pos{-clamped.x, clamped.y};
    // Listeners hear only of real movement, not of a call that changes nothing.
    if (pos != c->AnchoredPosition()) {
        c->SetAnchoredPosition(pos);
        onValueChanged.Invoke();
    }
}

float ScrollRect::VerticalNormalizedPosition() const {
    float max = MaxOffset().y;
    // With a range of 1800, an offset of 450 gives 1 - 0.25 = 0.75. Content that cannot scroll
    // reports 1, the top.
    return max > 0 ? 1.0f - Offset().y / max : 1.0f;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetOffset({Offset().x, (1.0f - std::clamp(value, 0.0f, 1.0f)) * MaxOffset().y});
}

// The window height spans 10 world units: at 1000 pixels high and a parent scale of 0.005, 50
// pixels are 0.5 world units and so 100 content units.
glm::vec2 ScrollRect::PixelsToReference(const glm::vec2 &pixels) const {
    RectTransform *c = Content();
    if (c == nullptr) {
        return pixels;
    }
    // Window pixels -> UI world units -> the content's local units.
    float unitsPerPixel = 10.0f / UiSystem::Main().ScreenSize().y;
    glm::vec3 scale = c->Parent() != nullptr ? c->Parent()->LossyScale() : glm::vec3(1.0f);
    // The lower bound on the scale avoids a division by zero under a parent scaled to nothing.
    return {pixels.x * unitsPerPixel / std::max(1e-6f, std::abs(scale.x)),
            pixels.y * unitsPerPixel / std::max(1e-6f, std::abs(scale.y))};
}

void ScrollRect::OnBeginDrag(const PointerEvent &) {
    m_dragging = true;
    m_velocity = glm::vec2(0.0f);
}

void ScrollRect::OnDrag(const PointerEvent &e) {
    glm::vec2 d = PixelsToReference(e.delta);
    glm::vec2 before = Offset();
    // Dragging up (y grows) scrolls further down the list.
    SetOffset(before + glm::vec2(-d.x, d.y));
    float dt = Services::Get().Time().UnscaledDeltaTime();
    if (dt > 0) {
        // Measured from the offset after clamping, so pulling against an end builds up no speed.
        m_velocity = (Offset() - before) / dt;
    }
}

void ScrollRect::OnEndDrag(const PointerEvent &) {
    m_dragging = false;
    if (!inertia) {
        m_velocity = glm::vec2(0.0f);
    }
}

void ScrollRect::Update(float) {
    if (m_dragging || m_velocity == glm::vec2(0.0f)) {
        return;
    }
    float dt = Services::Get().Time().UnscaledDeltaTime();
    glm::vec2 before = Offset();
    SetOffset(before + m_velocity * dt);
    // Raising the rate to dt makes the fading independent of the frame rate: at 0.135, a speed of
    // 1000 drops to 135 after one second, however many frames that took.
    m_velocity *= std::pow(decelerationRate, dt);
    // Ends the glide when it gets slower than 1 unit per second or when the offset no longer
    // moves, as at an end.
    if (glm::length(m_velocity) < 1.0f || Offset() == before) {
        m_velocity = glm::vec2(0.0f);
    }
}

void ScrollRect::OnDisable() {
    // A drag cut short by disabling may get no OnEndDrag; a flag left set would keep Update from
    // gliding later.
    m_dragging = false;
    m_velocity = glm::vec2(0.0f);
    PointerReceiver::OnDisable();
}

void ScrollRect::ReadFields(TemplateFields &f) {
    f.Get("content", contentPath);
    f.Get("viewport", viewportPath);
    f.Get("vertical", vertical);
    f.Get("horizontal", horizontal);
    f.Get("inertia", inertia);
    f.Get("decelerationRate", decelerationRate);
}

} // namespace host
