#pragma once
// A text label in the 3D world (the "+1.2K" pop-ups over the floors): no rect,
// it sits at its object's position and faces along the object's forward axis.
// One font pixel is characterSize world units; lines break only at '\n'.
// Template fields: "text", "fontSize", "characterSize", "color", "bold",
// "anchor" (as Text alignment: which point of the block sits at the object),
// "outline" {"color", "width"}.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "host/ui/Text.h"

namespace host {

class TextMesh : public ComponentOf<TextMesh, Graphic> {
public:
    TextMesh() { SetRaycastTarget(false); }
    const char *TypeName() const override { return "TextMesh"; }
    void ReadFields(TemplateFields &f) override;

    const std::string &GetText() const { return m_text; }
    void SetText(const std::string &text);
    float fontSize = 48;
    float characterSize = 0.01f;
    bool bold = true;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool outline = true;
    glm::vec4 outlineColor{0, 0, 0, 1};
    float outlineWidth = 3.0f;

    // Lines and their widths at fontSize (font pixels); cached until the text changes.
    const TextLayoutResult &Layout() const;
    // Size of the block in world units.
    glm::vec2 WorldSize() const;

private:
    std::string m_text;
    mutable TextLayoutResult m_layout;
    mutable uint32_t m_layoutVersion = ~0u;
    mutable unsigned m_layoutMeasurer = ~0u; // TextMeasurer generation of the cached layout
};

} // namespace host
