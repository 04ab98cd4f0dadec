#pragma once
// TtfFont: DejaVu Sans (regular and bold) through SDL_ttf: advances in em for
// layout and measuring, and white glyph bitmaps at a pixel size, optionally
// outlined. Opened sizes are kept. Without the font files every advance is
// 0.55 em and no glyph is drawn (logged once).
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace host::gl {

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba; // rows top-down
    int left = 0;                    // from the pen to the bitmap's left edge, pixels
    int bottom = 0;                  // from the baseline up to the bitmap's bottom edge, pixels
};

class TtfFont {
public:
    TtfFont();
    ~TtfFont();
    TtfFont(const TtfFont &) = delete;
    TtfFont &operator=(const TtfFont &) = delete;

    bool Ok() const { return m_ok; }
    float Advance(char32_t c, bool bold);
    float Ascent() const { return m_ascent; }
    float LineSkip() const { return m_lineSkip; }
    // False for a blank glyph or one the font cannot draw. `out` keeps its buffer's capacity.
    bool Render(char32_t c, int pixelSize, bool bold, int outline, GlyphBitmap &out);

    // The font files looked for (the system's DejaVu Sans).
    static std::string FontPath(bool bold);

private:
    _TTF_Font *Sized(int pixelSize, bool bold, int outline);

    bool m_ok = false;
    bool m_ttfStarted = false;
    float m_ascent = 0.8f;
    float m_lineSkip = 1.17f;
    std::map<std::tuple<int, bool, int>, _TTF_Font *> m_fonts;
    // Advances in em by code point (NaN: not measured yet), regular and bold: ASCII in arrays, the
    // rest in maps, so measuring a new digit or letter allocates nothing.
    static constexpr char32_t ASCII_END = 128;
    float m_asciiAdvance[2][ASCII_END];
    std::unordered_map<char32_t, float> m_advance[2];
    std::vector<unsigned char> m_surface; // the last glyph's whole box, kept for the next
};

} // namespace host::gl
