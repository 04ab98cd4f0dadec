// The CPU mip levels that atlas pages are uploaded with.
#include "host/render/MipLevels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<unsigned char> Pixels(std::initializer_list<unsigned char> rgba) { return rgba; }

} // namespace

TEST(MipLevels, EachTexelIsTheRoundedMeanOfItsFourParents) {
    // 2x2 -> 1x1: channel by channel, (sum + 2) / 4.
    struct Case {
        unsigned char a, b, c, d, mean;
    };
    Case cases[] = {{0, 0, 0, 0, 0}, {255, 255, 255, 255, 255}, {0, 0, 0, 1, 0},   {0, 0, 1, 1, 1},
                    {0, 1, 1, 1, 1}, {10, 20, 30, 40, 25},      {255, 0, 0, 0, 64}};
    for (const Case &c : cases) {
        std::vector<unsigned char> in =
            Pixels({c.a, 0, 0, c.a, c.b, 0, 0, c.b, c.c, 0, 0, c.c, c.d, 0, 0, c.d});
        std::vector<unsigned char> out;
        host::HalveRgba(in.data(), 2, 2, out);
        ASSERT_EQ(out.size(), 4u);
        EXPECT_EQ(out[0], c.mean) << int(c.a) << " " << int(c.b) << " " << int(c.c) << " " << int(c.d);
        EXPECT_EQ(out[3], c.mean);
        EXPECT_EQ(out[1], 0);
    }
}

TEST(MipLevels, SizesHalveDownToOneAndOddEdgesAreKept) {
    // 4x2 of distinct red values: two output texels, each from its own 2x2 block.
    std::vector<unsigned char> in(4 * 2 * 4, 0);
    for (int i = 0; i < 8; ++i) {
        in[i * 4] = static_cast<unsigned char>(i * 10);
    }
    std::vector<unsigned char> out;
    host::HalveRgba(in.data(), 4, 2, out);
    ASSERT_EQ(out.size(), 2u * 1 * 4);
    EXPECT_EQ(out[0], (0 + 10 + 40 + 50 + 2) / 4);
    EXPECT_EQ(out[4], (20 + 30 + 60 + 70 + 2) / 4);

    // 1x3: a one-texel column halves to one texel of its first two rows.
    std::vector<unsigned char> column = Pixels({8, 0, 0, 0, 16, 0, 0, 0, 200, 0, 0, 0});
    host::HalveRgba(column.data(), 1, 3, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], 12);

    // A page's chain: 8 -> 4 -> 2 -> 1, a uniform colour stays itself.
    std::vector<unsigned char> page(8 * 8 * 4, 77);
    for (int size = 8; size > 1; size /= 2) {
        host::HalveRgba(page.data(), size, size, out);
        ASSERT_EQ(out.size(), static_cast<size_t>(size / 2) * (size / 2) * 4);
        page.swap(out);
    }
    EXPECT_EQ(page, std::vector<unsigned char>(4, 77));
}
