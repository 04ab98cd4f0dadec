/*
 * Turns laid-out text into placed glyph rectangles, choosing the pixel size they are rasterised
 * at. A label's glyphs are kept under its address and reused while the remembered values match;
 * otherwise a Run is filled and handed to Lay, which does the placing for UI and 3D labels alike.
 * BeginFrame has to run before a frame's labels, since its counter is what stamps them as seen.
 * Positions are in font units throughout, so the raster size changes sharpness and not the layout.
 */
#include "host/render/GlyphLayout.h"

#include <algorithm>
#include <cmath>

#include "host/render/RenderAssets.h"
#include "host/scene/GameObject.h"
#include "host/ui/TextMeasurer.h"
#include "host/ui/TextMesh.h"

namespace host {

namespace {

constexpr int MIN_GLYPH_PIXELS = 4;         // the glyph atlas rasterises from 4
constexpr int MAX_GLYPH_PIXELS = 256;       // to 256 pixels
constexpr uint64_t TEXT_CACHE_FRAMES = 300; // labels unseen this long are forgotten

} // namespace

void GlyphLayout::BeginFrame() {
    ++m_frame;
    // The sweep runs only every 300th frame, so a label goes between 301 and 600 frames after it
    // was last seen: last seen at 299 it goes at 600, last seen at 300 it stays until 900.
    if (m_frame % TEXT_CACHE_FRAMES == 0) {
        std::erase_if(m_texts,
                      [&](const auto &kv) { return m_frame - kv.second.lastFrame > TEXT_CACHE_FRAMES; });
    }
}

int GlyphLayout::RasterPixels(float want, bool moving) {
    // Sizes are stepped above small text, so a label scaling in a tween reuses a few rasterised sizes.
    // Past the largest rasterised size glyphs are drawn enlarged, at the right size if softer.
    if (!std::isfinite(want)) {
        want = static_cast<float>(MIN_GLYPH_PIXELS); // a broken transform or size draws tiny, not wild
    }
    want = std::clamp(want, static_cast<float>(MIN_GLYPH_PIXELS), static_cast<float>(MAX_GLYPH_PIXELS));
    int px = static_cast<int>(std::lround(want));
    if (px <= 24) {
        return px;
    }
    if (moving) {
        constexpr float STEP = 1.125f;
        // The nearest power of 1.125 above 24: for 30 the logarithm gives 1.89, so k is 2 and the
        // size is 24 * 1.2656, rounded to 30.
        float k = std::round(std::log(want / 24.0f) / std::log(STEP));
        return std::min(MAX_GLYPH_PIXELS, static_cast<int>(std::lround(24.0f * std::pow(STEP, k))));
    }
    // Up to 64 an odd size goes up to the next even one (31 gives 32); past that it goes to the
    // nearest multiple of 4, halves upwards (65 gives 64, 66 gives 68).
    return px <= 64 ? (px + 1) / 2 * 2 : (px + 2) / 4 * 4;
}

int GlyphLayout::FittedPixels(float want) {
    if (!std::isfinite(want)) {
        want = static_cast<float>(MIN_GLYPH_PIXELS);
    }
    want = std::clamp(want, static_cast<float>(MIN_GLYPH_PIXELS), static_cast<float>(MAX_GLYPH_PIXELS));
    constexpr float FIRST = 8.0f, STEP = 1.125f;
    // Below the first rung each whole pixel size is allowed, so tiny labels are rounded to nearest
    // and not up.
    if (want < FIRST) {
        return static_cast<int>(std::lround(want));
    }
    // The rung at or just above: a label drawn 1 % past a rung takes that rung, not the next.
    for (float rung = FIRST;; rung *= STEP) {
        int px = std::min(static_cast<int>(std::lround(rung)), MAX_GLYPH_PIXELS);
        if (static_cast<float>(px) * 1.01f >= want || px == MAX_GLYPH_PIXELS) {
            return px;
        }
    }
}

// Outline widths in font pixels: at least one, at most 16 (SDL_ttf would draw any size, slowly).
int GlyphLayout::OutlinePixels(float pixels) {
    if (!std::isfinite(pixels)) {
        return 1;
    }
    return static_cast<int>(std::lround(std::clamp(pixels, 1.0f, 16.0f)));
}

void GlyphLayout::Lay(const Run &run, RenderAssets &assets, std::vector<Glyph> &out) {
    out.clear();
    m_scratch.clear();
    if (run.pixelSize <= 0) {
        return;
    }
    float fs = run.fontSize, lh = run.lineHeight;
    const Rect &rect = run.rect;
    float block = lh * static_cast<float>(run.lines->size());
    // The anchor's value splits into a row (0 top, 1 middle, 2 bottom) and a column (0 left, 1
    // centre, 2 right); this relies on the order of TextAnchor's values.
    int row = static_cast<int>(run.alignment) / 3, col = static_cast<int>(run.alignment) % 3;
    // y grows upwards and `top` is the upper edge of the block of lines. In a rect 100 high at y 0
    // with a block of 40, it is 100, 70 or 40 for the three rows.
    float top = row == 0   ? rect.y + rect.height
                : row == 1 ? rect.y + (rect.height + block) * 0.5f
                           : rect.y + block;
    // Scales atlas pixels back to font units: a size 20 font rasterised at 40 pixels gives 0.5, so
    // its glyphs take the same room at any raster size.
    float unitsPerPixel = fs / static_cast<float>(run.pixelSize);
    float ascent = assets.Ascent() * fs;
    for (size_t i = 0; i < run.lines->size(); ++i) {
        const std::string &line = (*run.lines)[i];
        float width = i < run.widths->size() ? (*run.widths)[i] : 0.0f;
        float x = col == 0   ? rect.x
                  : col == 1 ? rect.x + (rect.width - width) * 0.5f
                             : rect.x + rect.width - width;
        // What the line height has over 1.17 font sizes is shared equally above and below: size 20
        // with line height 30 moves the text down 3.3 before the ascent is taken off.
        float baseline = top - static_cast<float>(i) * lh - (lh - fs * 1.17f) * 0.5f - ascent;
        for (size_t pos = 0; pos < line.size();) {
            // Moves `pos` past the character it reads, which is why the loop has no step of its
            // own.
            char32_t c = NextCodePoint(line, pos);
            auto add = [&](int outline, Role role, glm::vec2 shift) {
                if (const GlyphFrame *g = assets.FindGlyph(c, run.pixelSize, run.bold, outline)) {
                    m_scratch.push_back({glm::vec2(x, baseline) + g->offset * unitsPerPixel + shift,
                                         g->size * unitsPerPixel, g->uv, g->page, role});
                }
            };
            if (run.shadow) {
                // The shadow uses the outlined glyph when there is an outline, so it is as wide as
                // the text it lies under.
                add(run.outlinePx, Role::Shadow, run.shadowOffset);
            }
            if (run.outlinePx > 0) {
                add(run.outlinePx, Role::Outline, {0.0f, 0.0f});
            }
            add(0, Role::Fill, {0.0f, 0.0f});
            // Advances even when the atlas had no glyph, so a missing character leaves a gap and
            // the rest of the line stays in place.
            x += assets.Advance(c, run.bold) * fs;
        }
    }
    // Shadows under outlines under fills, whatever the glyph order.
    for (Role role : {Role::Shadow, Role::Outline, Role::Fill}) {
        for (const Glyph &g : m_scratch) {
            if (g.role == role) {
                out.push_back(g);
            }
        }
    }
}

// The outline is scaled by the size picked, not the one wanted, so that it keeps its proportion to
// the glyphs. Font size 20 at 2 pixels per unit wants 40; a shrink-to-fit label gets 42, and an
// outline of 1.5 becomes 1.5 * 2.1, rounded to 3. The floor under the font size avoids dividing by
// zero.
GlyphLayout::Sizes GlyphLayout::SizesFor(const Text &text, float fontSize, float pixelsPerUnit) {
    const Text::Settings &set = text.GetSettings();
    Sizes sizes;
    float want = fontSize * pixelsPerUnit;
    sizes.pixelSize = set.bestFit ? FittedPixels(want) : RasterPixels(want, false);
    float fontPixels = static_cast<float>(sizes.pixelSize) / std::max(fontSize, 1e-3f);
    sizes.outlinePx = set.outline ? OutlinePixels(set.outlineWidth * fontPixels) : 0;
    return sizes;
}

namespace {

// Spaces are let through, and one character outside the set is enough to refuse: "1.2M" passes,
// "Shop" fails at its S. Empty text is no counter.
bool IsCounter(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        char32_t c = NextCodePoint(text, pos);
        if (c != U' ' && GlyphLayout::COUNTER_GLYPHS.find(c) == std::u32string_view::npos) {
            return false;
        }
    }
    return !text.empty();
}

} // namespace

void GlyphLayout::PrepareCounter(const Text &text, float pixelsPerUnit, RenderAssets &assets) {
    Sizes last{-1, -1};
    for (float fontSize : text.FitSizes()) {
        Sizes sizes = SizesFor(text, fontSize, pixelsPerUnit);
        // Neighbouring font sizes often land on one rung; only the previous result is compared, so
        // a repeat further on is just asked for again.
        if (sizes.pixelSize == last.pixelSize && sizes.outlinePx == last.outlinePx) {
            continue;
        }
        last = sizes;
        // The plain glyphs are needed even with an outline, because the fill is drawn from them.
        assets.PrepareGlyphs(COUNTER_GLYPHS, sizes.pixelSize, text.Bold(), 0);
        if (sizes.outlinePx > 0) {
            assets.PrepareGlyphs(COUNTER_GLYPHS, sizes.pixelSize, text.Bold(), sizes.outlinePx);
        }
    }
}

const std::vector<GlyphLayout::Glyph> &GlyphLayout::ForText(const Text &text, float pixelsPerUnit,
                                                            RenderAssets *assets) {
    Rect rect = text.GetGameObject()->GetRectTransform()->GetRect();
    const TextLayoutResult &layout = text.Layout();
    Sizes sizes = SizesFor(text, layout.fontSize, pixelsPerUnit);
    Entry &e = m_texts[&text];
    // Stamped before the cache test, so a label served from the cache also counts as seen.
    e.lastFrame = m_frame;
    // Read before any glyph is asked for: should the layout itself move the generation on, the
    // stored number is already old and the next call lays the label out again.
    uint32_t generation = assets ? assets->GlyphGeneration() : 0;
    if (e.version == text.Version() && e.rect == rect.Size() && e.pixelSize == sizes.pixelSize &&
        e.generation == generation && e.text == text.GetText()) {
        return e.glyphs;
    }
    // A shrink-to-fit label showing an amount may meet any of its sizes as the amount changes:
    // asked for with its first layout, a frame that allocates anyway (the label's entry is new).
    if (assets && text.GetSettings().bestFit &&
        (e.preparedAt != pixelsPerUnit || e.preparedGeneration != generation) && IsCounter(text.GetText())) {
        PrepareCounter(text, pixelsPerUnit, *assets);
        e.preparedAt = pixelsPerUnit;
        e.preparedGeneration = generation;
    }
    e.generation = generation;
    e.version = text.Version();
    e.rect = rect.Size();
    e.pixelSize = sizes.pixelSize;
    e.text = text.GetText();
    e.glyphs.clear();
    if (!assets) {
        return e.glyphs;
    }
    const Text::Settings &set = text.GetSettings();
    Run run;
    run.lines = &layout.lines;
    run.widths = &layout.widths;
    run.fontSize = layout.fontSize;
    run.lineHeight = layout.lineHeight;
    run.rect = rect;
    run.alignment = text.Alignment();
    run.bold = text.Bold();
    run.pixelSize = sizes.pixelSize;
    run.outlinePx = sizes.outlinePx;
    run.shadow = set.shadow;
    run.shadowOffset = set.shadowOffset;
    Lay(run, *assets, e.glyphs);
    return e.glyphs;
}

// Uncached: the result lives in one shared buffer, so the next call overwrites it and callers must
// use it before then. The run's shadow stays off.
const std::vector<GlyphLayout::Glyph> &GlyphLayout::ForTextMesh(const TextMesh &text, float pixelsPerUnit,
                                                                RenderAssets *assets) {
    m_meshText.clear();
    if (!assets) {
        return m_meshText;
    }
    const TextLayoutResult &layout = text.Layout();
    int row = static_cast<int>(text.anchor) / 3, col = static_cast<int>(text.anchor) % 3;
    Run run;
    run.lines = &layout.lines;
    run.widths = &layout.widths;
    run.fontSize = layout.fontSize;
    run.lineHeight = layout.lineHeight;
    // Places the text's box so that its anchor point falls on the local origin: a 100 by 40 text
    // anchored in the middle starts at (-50, -20), and one anchored upper left at (0, -40).
    run.rect = {-0.5f * col * layout.size.x, -(1.0f - 0.5f * row) * layout.size.y, layout.size.x,
                layout.size.y};
    run.alignment = text.anchor;
    run.bold = text.bold;
    run.pixelSize = RasterPixels(layout.fontSize * pixelsPerUnit, true);
    float fontPixels = static_cast<float>(run.pixelSize) / std::max(layout.fontSize, 1e-3f);
    run.outlinePx = text.outline ? OutlinePixels(text.outlineWidth * fontPixels) : 0;
    Lay(run, *assets, m_meshText);
    return m_meshText;
}

} // namespace host
