#pragma once
// Base of the drawn widgets (Image, Text): colour, raycast target and a
// version number that every drawing change bumps, so the renderer can keep
// cached geometry until it changes.
#include <cstdint>
#include <glm/vec4.hpp>

#include "host/scene/Component.h"

namespace host {

class RectTransform;

class Graphic : public Component {
public:
    ~Graphic() override;
    // Colour (linear 0-1 RGBA, multiplied with the sprite or shape)
    const glm::vec4 &Color() const { return m_color; }
    void SetColor(const glm::vec4 &color);
    void SetAlpha(float alpha);
    // A multiplier kept apart from the colour: a button's pressed or disabled tint.
    const glm::vec4 &Tint() const { return m_tint; }
    void SetTint(const glm::vec4 &tint);
    // What is drawn: colour x tint, alpha also x every CanvasGroup above.
    glm::vec4 DrawColor() const;
    // Alpha after every CanvasGroup above (and on) this object.
    float InheritedAlpha() const;

    // Hit-testing: false lets the pointer through to what lies beneath.
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }

    // Drawing changes
    uint32_t Version() const { return m_version; }
    void MarkDirty() { ++m_version; }

    RectTransform *Rect() const;

protected:
    Graphic() = default;
    Graphic(const Graphic &other) = default;

private:
    glm::vec4 m_color{1.0f};
    glm::vec4 m_tint{1.0f};
    bool m_raycastTarget = true;
    uint32_t m_version = 0;
};

} // namespace host
