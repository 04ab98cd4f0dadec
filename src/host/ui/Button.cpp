/*
 * Turns pointer callbacks into clicks and keeps the target graphic's tint in step with the
 * button's state. Presses and clicks pass through CanClick, while releasing or disabling clears
 * the press unconditionally. State changes made by the methods here are followed by ApplyTint,
 * which picks the colour from the two flags.
 */
#include "host/ui/Button.h"

#include "host/scene/GameObject.h"
#include "host/scene/TemplateFields.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Graphic.h"
#include "host/ui/UiSystem.h"

namespace host {

// Listeners belong to the original's owner: a copy starts with none.
Button::Button(const Button &other)
    : ComponentOf<Button, PointerReceiver>(other), normalColor(other.normalColor),
      pressedColor(other.pressedColor), disabledColor(other.disabledColor), targetPath(other.targetPath),
      m_interactable(other.m_interactable) {}

// Looks the graphic up on first use and caches it. A failed lookup stays null and is tried again
// next time; after a success, changing targetPath has no effect.
Graphic *Button::TargetGraphic() const {
    if (m_target == nullptr && GetGameObject() != nullptr) {
        GameObject *holder = targetPath.empty() ? GetGameObject() : GetGameObject()->Find(targetPath);
        m_target = holder != nullptr ? holder->GetComponent<Graphic>() : nullptr;
    }
    return m_target;
}

void Button::SetInteractable(bool on) {
    m_interactable = on;
    if (!on) {
        // Drops a press in progress, so enabling the button again does not show it as pressed.
        m_pressed = false;
    }
    ApplyTint();
}

bool Button::CanClick() const {
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::GroupInteractable(GetGameObject());
}

// The disabled colour depends on m_interactable alone: a button blocked by a CanvasGroup keeps its
// normal colour.
void Button::ApplyTint() {
    if (Graphic *g = TargetGraphic()) {
        g->SetTint(!m_interactable ? disabledColor : m_pressed ? pressedColor : normalColor);
    }
}

void Button::Click() {
    if (CanClick()) {
        // The button's own listeners run before the global any-click event.
        onClick.Invoke();
        UiSystem::Main().onAnyClick.Invoke();
    }
}

void Button::OnPointerDown(const PointerEvent &) {
    if (CanClick()) {
        m_pressed = true;
        ApplyTint();
    }
}

void Button::OnPointerUp(const PointerEvent &) {
    m_pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEvent &) { Click(); }

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
    m_pressed = false;
    ApplyTint();
    PointerReceiver::OnDisable();
}

} // namespace host

namespace host {

void Button::ReadFields(TemplateFields &f) {
    f.Get("interactable", m_interactable);
    f.GetColor("normalColor", normalColor);
    f.GetColor("pressedColor", pressedColor);
    f.GetColor("disabledColor", disabledColor);
    f.Get("target", targetPath);
}

} // namespace host
