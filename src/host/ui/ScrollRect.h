#pragma once
// A scrolling view: dragging moves `content` inside `viewport` (clamped to
// its ends), with inertia after release. Vertical by default; the content is
// anchored at the top of the viewport, so its anchored y is the scroll offset
// in reference pixels (0 at the top).
// Template fields: "content" (child path, default "Viewport/Content"),
// "viewport" (child path, default "Viewport"; empty: this object), "vertical",
// "horizontal", "inertia", "decelerationRate".
#include <glm/vec2.hpp>
#include <string>

#include "host/ui/PointerReceiver.h"
#include "host/ui/UiEvent.h"

namespace host {

class RectTransform;

class ScrollRect : public ComponentOf<ScrollRect, PointerReceiver> {
public:
    ScrollRect() = default;
    ScrollRect(const ScrollRect &other);
    const char *TypeName() const override { return "ScrollRect"; }
    void ReadFields(TemplateFields &f) override;

    std::string contentPath = "Viewport/Content";
    std::string viewportPath = "Viewport";
    bool vertical = true;
    bool horizontal = false;
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second
    UiEvent onValueChanged;

    RectTransform *Content() const;
    RectTransform *Viewport() const;
    // Offset of the content from its start (reference pixels; y grows scrolling down the list).
    glm::vec2 Offset() const;
    void SetOffset(const glm::vec2 &offset); // clamped
    glm::vec2 MaxOffset() const;
    // 1 at the top, 0 at the bottom.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    void StopMovement() { m_velocity = glm::vec2(0.0f); }
    glm::vec2 Velocity() const { return m_velocity; }

    // PointerReceiver
    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent &e) override;
    void OnDrag(const PointerEvent &e) override;
    void OnEndDrag(const PointerEvent &e) override;

protected:
    void Update(float) override;
    void OnDisable() override;

private:
    glm::vec2 PixelsToReference(const glm::vec2 &pixels) const;
    mutable RectTransform *m_content = nullptr;
    mutable RectTransform *m_viewport = nullptr;
    bool m_dragging = false;
    glm::vec2 m_velocity{0.0f};
    glm::vec2 m_lastDragOffset{0.0f};
};

} // namespace host
