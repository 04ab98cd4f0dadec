/*
 * Keeps the one measurer that text layout asks for widths and line heights, and decodes UTF-8 for
 * it. Install swaps the measurer and raises a counter; caches such as TextMesh's compare that
 * counter to learn that their widths are stale. The headless measurer walks a line with
 * NextCodePoint and adds up em widths.
 */
#include "host/ui/TextMeasurer.h"

namespace host {

namespace {
std::unique_ptr<TextMeasurer> &Installed() {
    static std::unique_ptr<TextMeasurer> measurer = std::make_unique<HeadlessTextMeasurer>();
    return measurer;
}

unsigned &GenerationCounter() {
    static unsigned generation = 0;
    return generation;
}
} // namespace

unsigned TextMeasurer::Generation() { return GenerationCounter(); }

const TextMeasurer &TextMeasurer::Current() { return *Installed(); }

void TextMeasurer::Install(std::unique_ptr<TextMeasurer> measurer) {
    // Replacing the pointer destroys the previous measurer, so a reference kept from Current()
    // must not outlive this call.
    Installed() = measurer ? std::move(measurer) : std::make_unique<HeadlessTextMeasurer>();
    ++GenerationCounter();
}

char32_t NextCodePoint(std::string_view s, size_t &pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = byte(pos);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // A stray continuation byte or a sequence cut off by the end moves one byte, so a caller's
    // loop still advances.
    if (extra < 0 || pos + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++pos;
        return extra == 0 ? c : U'\uFFFD';
    }
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char cc = byte(pos + static_cast<size_t>(i));
        if ((cc & 0xC0) != 0x80) {
            // Stop on the offending byte, not after it: it may start the next character.
            pos += static_cast<size_t>(i);
            return U'\uFFFD';
        }
        // E2 82 AC: 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (cc & 0x3F);
    }
    pos += static_cast<size_t>(extra) + 1;
    return cp;
}

bool IsWideCodePoint(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFD);
}

float HeadlessTextMeasurer::LineWidth(std::string_view utf8, float fontSize, bool bold) const {
    float em = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t c = NextCodePoint(utf8, pos);
        em += IsWideCodePoint(c) ? 1.0f : 0.55f;
    }
    return em * fontSize * (bold ? 1.05f : 1.0f);
}

} // namespace host
