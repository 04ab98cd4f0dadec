#pragma once
// TtfTextMeasurer: text widths from the real font's advances (the same ones
// the renderer lays glyphs out with), installed while the renderer is attached.
#include <memory>

#include "host/ui/TextMeasurer.h"

namespace host::gl {

class TtfFont;

class TtfTextMeasurer final : public TextMeasurer {
public:
    TtfTextMeasurer();
    ~TtfTextMeasurer() override;
    float LineWidth(std::string_view utf8, float fontSize, bool bold) const override;
    float LineHeight(float fontSize) const override;

private:
    std::unique_ptr<TtfFont> m_font;
};

} // namespace host::gl
