#pragma once
// A text label: UTF-8 text, font size, colour, alignment, wrapping, best fit,
// outline and shadow. Layout() breaks the text into lines that fit the rect
// (measured by the installed TextMeasurer) and, with best fit, picks the
// largest size in [minSize, maxSize] at which everything fits.
// Template fields: "text", "fontSize", "color", "bold", "alignment"
// ("UpperLeft" ... "MiddleCenter" ... "LowerRight"), "wrap" (horizontal
// overflow wraps when true), "verticalOverflow" (true: lines may run past the
// rect; false: lines that do not fit are dropped), "bestFit", "minSize", "maxSize",
// "lineSpacing", "outline" {"color", "width"}, "shadow" {"color", "offset"},
// "raycastTarget" (default false for text).
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "host/ui/Graphic.h"

namespace host {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class TemplateFields;
// Reads a TextAnchor template field by its name ("MiddleCenter"); false when
// absent or unknown (an unknown name is reported as a template error).
bool ReadTextAnchor(TemplateFields &f, std::string_view key, TextAnchor &out);

struct TextLayoutResult {
    std::vector<std::string> lines;
    std::vector<float> widths; // per line, reference pixels
    float fontSize = 0;        // the size used (best fit may shrink it)
    float lineHeight = 0;
    glm::vec2 size{0.0f}; // of the whole block
};

class Text : public ComponentOf<Text, Graphic> {
public:
    Text();
    const char *TypeName() const override { return "Text"; }
    void ReadFields(TemplateFields &f) override;

    // Content and style (each change marks the label dirty)
    const std::string &GetText() const { return m_text; }
    void SetText(const std::string &text);
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size);
    bool Bold() const { return m_bold; }
    void SetBold(bool bold);
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment);

    struct Settings {
        bool wrap = true;
        bool verticalOverflow = true;
        bool bestFit = false;
        float minSize = 10;
        float maxSize = 40;
        float lineSpacing = 1.0f;
        bool outline = false;
        glm::vec4 outlineColor{0, 0, 0, 1};
        float outlineWidth = 2.0f;
        bool shadow = false;
        glm::vec4 shadowColor{0, 0, 0, 0.5f};
        glm::vec2 shadowOffset{2.0f, -2.0f};
    };
    const Settings &GetSettings() const { return m_settings; }
    void SetSettings(const Settings &settings);

    // Lines for the current rect; cached until the text, style or rect size changes.
    const TextLayoutResult &Layout() const;
    // Every font size best fit may settle on, largest first (one step of 1 apart).
    std::vector<float> FitSizes() const;
    // The size the text would take unwrapped at its font size (a content-sized label).
    glm::vec2 PreferredSize() const;

private:
    // Best fit's first size and the one it stops at, whatever fits.
    float FitLargest() const;
    float FitSmallest() const;

    std::string m_text;
    float m_fontSize = 28;
    bool m_bold = false;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    Settings m_settings;
    mutable TextLayoutResult m_layout;
    mutable uint32_t m_layoutVersion = ~0u;
    mutable unsigned m_layoutMeasurer = ~0u; // TextMeasurer generation of the cached layout
    mutable glm::vec2 m_layoutRect{-1.0f};
};

// Breaks `text` into lines no wider than maxWidth (maxWidth <= 0: only at '\n').
// Breaks at spaces, between wide characters, and inside words longer than a line.
void WrapText(const std::string &text, float fontSize, bool bold, float maxWidth, TextLayoutResult &out);

} // namespace host
