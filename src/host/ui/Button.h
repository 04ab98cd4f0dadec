#pragma once
// A tappable widget: onClick fires once per tap that starts and ends on it
// while it is interactable (and every CanvasGroup above allows interaction).
// While pressed, its target graphic (the Image on the same object unless set)
// is tinted with pressedColor; a non-interactable button shows disabledColor
// and still blocks the pointer.
// Template fields: "interactable", "normalColor", "pressedColor", "disabledColor",
// "target" (path of the graphic to tint, relative to the button).
#include <glm/vec4.hpp>
#include <string>

#include "host/ui/PointerReceiver.h"
#include "host/ui/UiEvent.h"

namespace host {

class Graphic;

class Button : public ComponentOf<Button, PointerReceiver> {
public:
    Button() = default;
    Button(const Button &other);
    const char *TypeName() const override { return "Button"; }
    void ReadFields(TemplateFields &f) override;

    UiEvent onClick;

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on);
    bool IsPressed() const { return m_pressed; }

    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::string targetPath; // empty: the Graphic on this object
    Graphic *TargetGraphic() const;
    void SetTargetGraphic(Graphic *graphic) { m_target = graphic; }

    // Fires the click as a tap would (tests, keyboard shortcuts); respects interactable.
    void Click();

    // PointerReceiver
    bool WantsPress() const override { return true; }
    void OnPointerDown(const PointerEvent &) override;
    void OnPointerUp(const PointerEvent &) override;
    void OnPointerClick(const PointerEvent &) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanClick() const;
    void ApplyTint();
    bool m_interactable = true;
    bool m_pressed = false;
    mutable Graphic *m_target = nullptr;
};

} // namespace host
