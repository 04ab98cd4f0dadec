#pragma once
// A drop shadow drawn beneath the object's Image or Text: a copy in
// effectColor offset by effectDistance (reference pixels, x right, y up).
// Template fields: "effectColor", "effectDistance".
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "host/scene/Component.h"

namespace host {

class Shadow : public ComponentOf<Shadow> {
public:
    const char *TypeName() const override { return "Shadow"; }
    void ReadFields(TemplateFields &f) override;

    const glm::vec4 &EffectColor() const { return m_color; }
    void SetEffectColor(const glm::vec4 &color);
    glm::vec2 effectDistance{4.0f, -4.0f};

private:
    glm::vec4 m_color{0, 0, 0, 0.5f};
};

} // namespace host
