/*
 * Lays out a world-space label in font pixels and scales the block to world units on request.
 * Layout() measures again only when the component's version or the measurer generation differs
 * from the cached pair.
 */
#include "host/ui/TextMesh.h"

#include <algorithm>

#include "host/scene/TemplateFields.h"
#include "host/ui/TextMeasurer.h"
#include "host/ui/UiFields.h"

namespace host {

void TextMesh::SetText(const std::string &text) {
    if (text != m_text) {
        m_text = text;
        MarkDirty();
    }
}

const TextLayoutResult &TextMesh::Layout() const {
    if (m_layoutVersion != Version() || m_layoutMeasurer != TextMeasurer::Generation()) {
        m_layoutVersion = Version();
        m_layoutMeasurer = TextMeasurer::Generation();
        // A maximum width of 0 leaves '\n' as the only line break.
        WrapText(m_text, fontSize, bold, 0.0f, m_layout);
        m_layout.fontSize = fontSize;
        m_layout.lineHeight = TextMeasurer::Current().LineHeight(fontSize);
        float widest = 0;
        for (float w : m_layout.widths) {
            widest = std::max(widest, w);
        }
        m_layout.size = {widest, m_layout.lineHeight * static_cast<float>(m_layout.lines.size())};
    }
    return m_layout;
}

glm::vec2 TextMesh::WorldSize() const { return Layout().size * characterSize; }

void TextMesh::ReadFields(TemplateFields &f) {
    f.Get("text", m_text);
    f.Get("fontSize", fontSize);
    f.Get("characterSize", characterSize);
    glm::vec4 color = Color();
    if (f.GetColor("color", color)) {
        SetColor(color);
    }
    f.Get("bold", bold);
    ReadTextAnchor(f, "anchor", anchor);
    f.GetObject("outline", [&](TemplateFields &o) {
        outline = true;
        o.GetColor("color", outlineColor);
        o.Get("width", outlineWidth);
    });
    // The fields above are written directly, bypassing SetText and its MarkDirty.
    MarkDirty();
}

} // namespace host
