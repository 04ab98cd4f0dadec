// The glyph baker's hand-over: once it is idle, one take has every glyph asked for,
// so the renderer packs them in one frame (each frame that changes a page sends it whole).
#include <gtest/gtest.h>

#include "host/gl/GlyphBaker.h"

#include <chrono>
#include <string_view>
#include <thread>
#include <vector>

TEST(GlyphBakerTest, OnceIdleOneTakeHoldsEveryGlyphAskedFor) {
    host::gl::GlyphBaker baker;
    EXPECT_TRUE(baker.Idle());
    const std::u32string_view chars = U"0123456789.,+KMBT";
    baker.Request(chars, 24, true, 0);
    baker.Request(chars, 24, true, 2);
    baker.Request(chars, 31, false, 0);
    EXPECT_TRUE(baker.Busy());
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!baker.Idle() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(baker.Idle());
    EXPECT_TRUE(baker.Busy()) << "idle, but the glyphs wait to be taken";
    std::vector<host::gl::GlyphBaker::Glyph> taken;
    baker.Take(taken);
    ASSERT_EQ(taken.size(), chars.size() * 3);
    EXPECT_FALSE(baker.Busy());
    int inked = 0;
    for (const auto &g : taken) {
        inked += g.inked && g.bitmap.width > 0 ? 1 : 0;
    }
    EXPECT_GE(inked, static_cast<int>(chars.size()) * 3 - 3) << "the font draws these";
    EXPECT_EQ(taken.front().pixelSize, 24);
    EXPECT_EQ(taken.back().pixelSize, 31);
}
