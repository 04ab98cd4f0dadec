#pragma once
// CloseButton: a button that closes the window it sits in, for windows whose
// whole content is their template.
#include "host/scene/Component.h"
#include "ui/ButtonClicks.h"

namespace host {
class Button;
}

class CloseButton : public host::ComponentOf<CloseButton> {
public:
    const char *TypeName() const override { return "CloseButton"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    host::Button *m_button = nullptr;
    ButtonClicks m_click;
};
