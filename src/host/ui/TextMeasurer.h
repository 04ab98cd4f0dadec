#pragma once
// How wide a line of text is, for wrapping and best fit. The renderer installs
// the measurer of its real font (SDL_ttf); until then, and in headless runs,
// a deterministic stand-in answers: 0.55 em per narrow character, 1 em per
// wide (CJK, full-width) character, 1.2 em between lines.
#include <memory>
#include <string_view>

namespace host {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width of one line (no line breaks) in reference pixels.
    virtual float LineWidth(std::string_view utf8, float fontSize, bool bold) const = 0;
    // Distance between two baselines at this size.
    virtual float LineHeight(float fontSize) const = 0;

    // The installed measurer (the headless one until something else is installed).
    static const TextMeasurer &Current();
    static void Install(std::unique_ptr<TextMeasurer> measurer); // null restores the headless one
    // Bumped by every Install, so cached layouts know to measure again.
    static unsigned Generation();
};

class HeadlessTextMeasurer final : public TextMeasurer {
public:
    float LineWidth(std::string_view utf8, float fontSize, bool bold) const override;
    float LineHeight(float fontSize) const override { return fontSize * 1.2f; }
};

// UTF-8 helpers shared by text layout: the next code point from `pos` (advancing
// it; U+FFFD for a broken sequence) and whether a code point is wide (CJK).
char32_t NextCodePoint(std::string_view utf8, size_t &pos);
bool IsWideCodePoint(char32_t c);

} // namespace host
