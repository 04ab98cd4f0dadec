#include "host/gl/TtfFont.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "host/Log.h"
#include "host/gl/PngFile.h"

namespace host::gl {

namespace {
constexpr int METRIC_SIZE = 64; // the size advances are measured at

// SDL_ttf shares one FreeType library between fonts: starting, stopping, opening and closing
// fonts change it, so those are done one at a time (a font's own glyphs need no lock).
std::mutex &LibraryLock() {
    static std::mutex lock;
    return lock;
}
} // namespace

std::string TtfFont::FontPath(bool bold) {
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

TtfFont::TtfFont() {
    std::fill(&m_asciiAdvance[0][0], &m_asciiAdvance[0][0] + 2 * ASCII_END,
              std::numeric_limits<float>::quiet_NaN());
    // SDL_ttf counts its users, so each font object starts and stops it once.
    {
        std::lock_guard lock(LibraryLock());
        m_ttfStarted = TTF_Init() == 0;
    }
    if (!m_ttfStarted) {
        Log::Error(std::string("SDL_ttf does not start: ") + TTF_GetError());
        return;
    }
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
    std::lock_guard lock(LibraryLock());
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
    std::lock_guard lock(LibraryLock());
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
    float *ascii = c < ASCII_END ? &m_asciiAdvance[bold ? 1 : 0][c] : nullptr;
    if (ascii && !std::isnan(*ascii)) {
        return *ascii;
    }
    auto &cache = m_advance[bold ? 1 : 0];
    if (!ascii) {
        if (auto it = cache.find(c); it != cache.end()) {
            return it->second;
        }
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
    if (ascii) {
        *ascii = em;
    } else {
        cache.emplace(c, em);
    }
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
    int w = 0, h = 0;
    std::vector<unsigned char> &full = m_surface;
    if (!TakeSurfaceRgba(glyph, w, h, full)) {
        return false;
    }
    // SDL_ttf draws the glyph into a line-high box; keep only its inked part.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (full[(static_cast<size_t>(y) * w + x) * 4 + 3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        return false; // nothing inked
    }
    // One clear texel around the ink, so the quad's edge pixels filter the ink against clear as
    // inside; SDL_ttf's box often ends at the ink (most digits touch its sides), so it is added.
    const int inkWidth = x1 - x0 + 1;
    out.width = inkWidth + 2;
    out.height = y1 - y0 + 3;
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    for (int y = y0; y <= y1; ++y) {
        std::memcpy(out.rgba.data() + (static_cast<size_t>(y - y0 + 1) * out.width + 1) * 4,
                    full.data() + (static_cast<size_t>(y) * w + x0) * 4, static_cast<size_t>(inkWidth) * 4);
    }
    // The box's bottom row lies at the font's descent (less the outline) below the baseline.
    out.left = x0 - 1 - outline;
    out.bottom = TTF_FontDescent(font) - outline + (h - 2 - y1);
    return true;
}

} // namespace host::gl
