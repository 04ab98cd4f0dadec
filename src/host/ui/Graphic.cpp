/*
 * Keeps a widget's colour state and bumps its version only when a value really differs, so setting
 * the same colour every frame leaves cached geometry valid.
 */
#include "host/ui/Graphic.h"

#include "host/scene/GameObject.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/TweenRunner.h"

namespace host {

// A graphic removed on its own (its object lives on) takes its fades along.
Graphic::~Graphic() { TweenRunner::Main().KillTarget(this); }

void Graphic::SetColor(const glm::vec4 &color) {
    if (color != m_color) {
        m_color = color;
        MarkDirty();
    }
}

void Graphic::SetTint(const glm::vec4 &tint) {
    if (tint != m_tint) {
        m_tint = tint;
        MarkDirty();
    }
}

glm::vec4 Graphic::DrawColor() const {
    glm::vec4 c = m_color * m_tint;
    // Colour alpha 0.5, tint alpha 1 and group alpha 0.5 give 0.25.
    c.a *= CanvasGroup::GroupAlpha(GetGameObject());
    return c;
}

void Graphic::SetAlpha(float alpha) { SetColor({m_color.r, m_color.g, m_color.b, alpha}); }

// Leaves the tint out, unlike DrawColor.
float Graphic::InheritedAlpha() const { return m_color.a * CanvasGroup::GroupAlpha(GetGameObject()); }

RectTransform *Graphic::Rect() const {
    return GetGameObject() ? GetGameObject()->GetRectTransform() : nullptr;
}

} // namespace host
