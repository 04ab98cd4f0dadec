// Glyph bitmaps: each keeps one clear texel on every side of its ink, so a quad
// drawn over it filters the ink's edge against clear instead of ending at it.
#include "host/gl/TtfFont.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using host::gl::GlyphBitmap;

unsigned char Alpha(const GlyphBitmap &g, int x, int y) {
    return g.rgba[(static_cast<size_t>(y) * g.width + x) * 4 + 3];
}

// Ink in the row or column just inside the border, none in the border itself.
::testing::AssertionResult ClearBorderAroundInk(const GlyphBitmap &g) {
    bool inkLeft = false, inkRight = false, inkTop = false, inkBottom = false;
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            const bool border = x == 0 || y == 0 || x == g.width - 1 || y == g.height - 1;
            if (border && Alpha(g, x, y) != 0) {
                return ::testing::AssertionFailure() << "ink on the border at " << x << "," << y;
            }
            if (Alpha(g, x, y) != 0) {
                inkLeft |= x == 1;
                inkRight |= x == g.width - 2;
                inkTop |= y == 1;
                inkBottom |= y == g.height - 2;
            }
        }
    }
    if (!(inkLeft && inkRight && inkTop && inkBottom)) {
        return ::testing::AssertionFailure() << "more than one clear texel around the ink";
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(TtfFontGlyphs, EveryGlyphHasOneClearTexelAroundItsInk) {
    host::gl::TtfFont font;
    if (!font.Ok()) {
        GTEST_SKIP() << "no font files on this machine";
    }
    GlyphBitmap g;
    // Digits and the slash touch the sides of the box SDL_ttf draws them in at these sizes.
    for (int size : {11, 13, 20, 32}) {
        for (int outline : {0, 2}) {
            for (bool bold : {false, true}) {
                for (char32_t c : std::u32string(U"0123456789/KMBsW")) {
                    ASSERT_TRUE(font.Render(c, size, bold, outline, g));
                    EXPECT_TRUE(ClearBorderAroundInk(g)) << static_cast<char>(c) << " at " << size
                                                         << " outline " << outline << " bold " << bold;
                }
            }
        }
    }
}

TEST(TtfFontGlyphs, BlankGlyphsDrawNothing) {
    host::gl::TtfFont font;
    GlyphBitmap g;
    for (char32_t c : {U' ', U'\n', U'\t'}) {
        EXPECT_FALSE(font.Render(c, 20, false, 0, g));
    }
}
