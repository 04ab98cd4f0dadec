#pragma once
// RenderAssets: what frame preparation asks of the loaded art: where a sprite
// sits in its atlas page, and the font's glyphs (advances for layout, atlas
// places for drawing). The GL renderer answers from its sprite and glyph
// atlases; headless benchmarks use a stand-in.
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>

namespace host {

struct SpriteFrame {
    int page = 0;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f}; // u0, v0 (bottom-left), u1, v1
    glm::ivec2 size{0};                   // pixels
    // Where it lies on its page and which of its texels are inked (not all zero), in page texels
    // x0, y0, x1, y1 with rows counted down from the page's top (as its mip levels halve them), and
    // the page's levels: a quad drawn from one level need not cover what reads only clear texels
    // there. An ink box of no size: not known (drawn whole).
    glm::ivec4 box{0};
    glm::ivec4 ink{0};
    int levels = 1;
};

// A rasterised glyph: `size` pixels, its bottom-left corner at `offset` from
// the pen on the baseline (x right, y up), in pixels.
struct GlyphFrame {
    int page = 0;
    glm::vec4 uv{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 offset{0.0f};
};

class RenderAssets {
public:
    virtual ~RenderAssets() = default;
    // A sprite by its asset path without extension ("Atlas/UI/coin_02a"); null when missing.
    virtual const SpriteFrame *FindSprite(std::string_view path) = 0;
    // Horizontal advance of a code point in em (font size 1).
    virtual float Advance(char32_t c, bool bold) = 0;
    // Baseline below the line top, in em.
    virtual float Ascent() = 0;
    // The glyph at a pixel size, with an outline of `outline` pixels (0: the plain glyph); null for
    // a blank or missing one.
    virtual const GlyphFrame *FindGlyph(char32_t c, int pixelSize, bool bold, int outline) = 0;
    // Glyphs wanted later (a counter's at the sizes it may shrink to): rasterised ahead, off the
    // frame where the renderer can, so FindGlyph finds them when they are shown.
    virtual void PrepareGlyphs(std::u32string_view chars, int pixelSize, bool bold, int outline) {
        (void)chars, (void)pixelSize, (void)bold, (void)outline;
    }

    // Called before a frame is prepared. The glyph atlas may start over here (when
    // it has grown too big); the generation then changes, and glyph places kept
    // from earlier frames are stale.
    virtual void BeginFrame() {}
    virtual uint32_t GlyphGeneration() const { return 0; }
};

} // namespace host
