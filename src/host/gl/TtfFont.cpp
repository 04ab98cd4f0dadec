#include "host/gl/TtfFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "host/Log.h"
#include "host/gl/PngFile.h"

namespace host::gl {

namespace {
constexpr int METRIC_SIZE = 64; // the size advances are measured at
}

std::string TtfFont::FontPath(bool bold) {
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

TtfFont::TtfFont() {
    // SDL_ttf counts its users, so each font object starts and stops it once.
    if (TTF_Init() != 0) {
        Log::Error(std::string("SDL_ttf does not start: ") + TTF_GetError());
        return;
    }
    m_ttfStarted = true;
    TTF_Font *regular = Sized(METRIC_SIZE, false, 0);
    if (!regular || !Sized(METRIC_SIZE, true, 0)) {
        Log::Error("font missing: " + FontPath(regular != nullptr) + " (text is not drawn)");
        return;
    }
    m_ascent = static_cast<float>(TTF_FontAscent(regular)) / METRIC_SIZE;
    m_lineSkip = static_cast<float>(TTF_FontLineSkip(regular)) / METRIC_SIZE;
    m_ok = true;
}

TtfFont::~TtfFont() {
    for (auto &[key, font] : m_fonts) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
    if (m_ttfStarted) {
        TTF_Quit();
    }
}

TTF_Font *TtfFont::Sized(int pixelSize, bool bold, int outline) {
    auto key = std::make_tuple(pixelSize, bold, outline);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) {
        return it->second;
    }
    TTF_Font *font = TTF_OpenFont(FontPath(bold).c_str(), pixelSize);
    if (font && outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    m_fonts.emplace(key, font);
    return font;
}

float TtfFont::Advance(char32_t c, bool bold) {
    auto &cache = m_advance[bold ? 1 : 0];
    auto it = cache.find(c);
    if (it != cache.end()) {
        return it->second;
    }
    float em = 0.55f;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_Font *font = m_ok ? Sized(METRIC_SIZE, bold, 0) : nullptr;
    if (font && TTF_GlyphIsProvided32(font, c) &&
        TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        em = static_cast<float>(advance) / METRIC_SIZE;
    } else if (font && c >= 0x2E80) {
        em = 1.0f; // a wide character the font lacks still takes a square
    }
    cache.emplace(c, em);
    return em;
}

bool TtfFont::Render(char32_t c, int pixelSize, bool bold, int outline, GlyphBitmap &out) {
    if (!m_ok || c == ' ' || c == '\n' || c == '\t') {
        return false;
    }
    TTF_Font *font = Sized(pixelSize, bold, outline);
    if (!font || !TTF_GlyphIsProvided32(font, c)) {
        return false;
    }
    SDL_Surface *glyph = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
    if (!glyph) {
        return false;
    }
    if (!TakeSurfaceRgba(glyph, out.width, out.height, out.rgba)) {
        return false;
    }
    out.descent = TTF_FontDescent(font) - outline;
    return true;
}

} // namespace host::gl
