/*
 * Sums the font's per-character advances in em and scales them by the font size.
 */
#include "host/gl/TtfTextMeasurer.h"

#include "host/gl/TtfFont.h"

namespace host::gl {

TtfTextMeasurer::TtfTextMeasurer() : m_font(std::make_unique<TtfFont>()) {}

// Defined here because unique_ptr needs the complete TtfFont to delete it.
TtfTextMeasurer::~TtfTextMeasurer() = default;

float TtfTextMeasurer::LineWidth(std::string_view utf8, float fontSize, bool bold) const {
    float em = 0.0f;
    // NextCodePoint moves pos forward.
    for (size_t pos = 0; pos < utf8.size();) {
        em += m_font->Advance(NextCodePoint(utf8, pos), bold);
    }
    return em * fontSize;
}

float TtfTextMeasurer::LineHeight(float fontSize) const { return fontSize * m_font->LineSkip(); }

} // namespace host::gl
