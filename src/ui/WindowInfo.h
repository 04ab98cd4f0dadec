#pragma once
// WindowInfo: the per-window settings a window template carries on its root
// (layer, animations, tap-outside close, mask, positions, rival group).
#include "host/scene/Component.h"
#include "ui/WindowTypes.h"

#include <glm/vec3.hpp>

class WindowInfo : public host::ComponentOf<WindowInfo> {
public:
    const char *TypeName() const override { return "WindowInfo"; }
    void ReadFields(host::TemplateFields &fields) override;

    WindowType windowType = WindowType::Normal;
    OpenAnimType openAnimType = OpenAnimType::None;
    OpenAnimType closeAnimType = OpenAnimType::None;
    float animTime = 0.3f;
    bool closeOnEmpty = false;
    bool mask = false;
    glm::vec3 defaultPos{0.0f};
    glm::vec3 openPos{0.0f};
    int group = 0;
};
