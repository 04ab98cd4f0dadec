// Shrink-to-fit labels: the ladder of sizes they are rasterised at, and the
// glyphs a counter among them asks for ahead, against those it then draws.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <tuple>

#include "host/render/FrameBuilder.h"
#include "host/render/FramePlan.h"
#include "host/render/GlyphLayout.h"
#include "host/render/RenderAssets.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/Text.h"

using namespace host;

namespace {

// Glyphs of every size at one place; remembers what is asked for ahead and what is drawn.
class RecordingGlyphs final : public RenderAssets {
public:
    using Size = std::tuple<int, bool, int>; // pixels, bold, outline
    const SpriteFrame *FindSprite(std::string_view) override { return nullptr; }
    // The same advance for each character, bold or not, makes a label's width depend only on its
    // length, with no real font involved.
    float Advance(char32_t, bool) override { return 0.55f; }
    float Ascent() override { return 0.76f; }
    const GlyphFrame *FindGlyph(char32_t c, int pixelSize, bool bold, int outline) override {
        drawn.insert({c, pixelSize, bold, outline});
        // Never null, so a glyph that was not asked for ahead still counts as drawn and turns up
        // in the comparison at the end.
        return &m_glyph;
    }
    void PrepareGlyphs(std::u32string_view chars, int pixelSize, bool bold, int outline) override {
        prepared.insert({pixelSize, bold, outline});
        // Sizes add up over the calls, but of the characters only those of the latest call are
        // kept.
        preparedChars = std::u32string(chars);
    }

    std::set<Size> prepared;
    std::u32string preparedChars;
    std::set<std::tuple<char32_t, int, bool, int>> drawn;

private:
    GlyphFrame m_glyph{0, {0, 0, 0.01f, 0.01f}, {8, 8}, {0, 0}};
};

} // namespace

TEST(CounterGlyphs, FittedLabelsAreRasterisedOnALadderAtMostAnEighthAboveTheirSize) {
    std::set<int> rungs;
    // Steps of 0.3 % give over a thousand wanted sizes, fine enough to land close to both sides of
    // each rung.
    for (float want = 8.0f; want <= 256.0f; want *= 1.003f) {
        int px = GlyphLayout::FittedPixels(want);
        rungs.insert(px);
        EXPECT_GE(px * 1.01f, want) << want << ": never enlarged past 1 %";
        // The half pixel leaves room for rounding a rung to a whole number. For a want of 12 the
        // limit is 14, and the rung 13 passes.
        EXPECT_LE(px, std::max(want * 1.125f + 0.5f, 8.0f)) << want << ": drawn at most an eighth smaller";
    }
    // From 8 to 256 is a factor of 32, which takes about 29.4 steps of 1.125. That makes 30 steps
    // and, with both ends, 31 rungs.
    EXPECT_LE(rungs.size(), 31u) << "8 to 256 pixels in steps of 1/8";
    struct Case {
        float want;
        int px;
    };
    // 13 * 1.01 is 13.13, so 13.1 stays on rung 13 and 13.2 moves up to 14. Results are held
    // between 4 and 256, and NaN gives 4. The 1 % rule does not reach below 8 pixels: 6.4 gives 6.
    const Case cases[] = {{3.0f, 4},
                          {6.4f, 6},
                          {8.0f, 8},
                          {12.0f, 13},
                          {13.1f, 13},
                          {13.2f, 14},
                          {26.0f, 26},
                          {27, 29},
                          {300, 256},
                          {-5.0f, 4},
                          {std::numeric_limits<float>::quiet_NaN(), 4}};
    for (const Case &c : cases) {
        EXPECT_EQ(GlyphLayout::FittedPixels(c.want), c.px) << c.want;
    }
}

TEST(CounterGlyphs, ACounterAsksAheadForEveryGlyphItDrawsAsItShrinks) {
    Scene scene;
    GameObject *canvas = scene.Create("Canvas", true);
    canvas->AddComponent<Canvas>()->Fit({540, 960}); // half a window pixel per reference pixel
    GameObject *o = canvas->CreateChild("Gold", true);
    // At size 52 a character is 0.55 * 52 = 28.6 wide. Five fit into 170, but six need 171.6, so
    // the longer amounts have to shrink.
    o->GetRectTransform()->SetSize({170, 80});
    Text *text = o->AddComponent<Text>();
    Text::Settings set;
    set.bestFit = true;
    // With wrapping off, a long amount can't go on to a second line; it has to get smaller, which
    // is what this test needs.
    set.wrap = false;
    set.minSize = 16;
    set.maxSize = 52;
    set.outline = true;
    set.outlineWidth = 4;
    set.shadow = true;
    text->SetSettings(set);
    text->SetBold(true);
    text->SetText("0");
    RecordingGlyphs assets;
    FrameBuilder builder;
    FramePlan plan;
    // The first build, with just "0" on the label, must already ask for the glyphs of the later,
    // longer amounts.
    builder.Build(scene, 540, 960, &assets, plan);
    ASSERT_FALSE(assets.prepared.empty()) << "asked for with the label's first layout";
    EXPECT_EQ(assets.preparedChars, GlyphLayout::COUNTER_GLYPHS);
    // Longer and longer amounts shrink the label through its sizes.
    std::set<int> sizes;
    const char *amounts[] = {"7",         "42",         "999",         "1.25K",        "38.37T",
                             "35.2T",     "999.9aa",    "88.88zz",     "0/s",          "12:34",
                             "x2",        "+1.5%",      "123,456,789", "-8.88B",       "12345678",
                             "123456789", "1234567890", "12345678901", "123456789012", "1234567890123"};
    for (const char *amount : amounts) {
        text->SetText(amount);
        builder.Build(scene, 540, 960, &assets, plan);
        // The factor 0.5 is the canvas scale set above. It turns the label's font size into window
        // pixels before the ladder is applied.
        sizes.insert(GlyphLayout::FittedPixels(text->Layout().fontSize * 0.5f));
    }
    // If the amounts all ended up at one size, the comparison below would pass without testing the
    // shrinking.
    EXPECT_GE(sizes.size(), 5u) << "the amounts cover the label's sizes";
    // Covers the glyphs of every build so far. The check goes one way: what was drawn must have
    // been prepared, while prepared sizes that were never drawn are fine.
    for (const auto &[c, px, bold, outline] : assets.drawn) {
        EXPECT_TRUE(assets.prepared.count({px, bold, outline})) << px << " px, outline " << outline;
        EXPECT_NE(GlyphLayout::COUNTER_GLYPHS.find(c), std::u32string_view::npos) << static_cast<int>(c);
    }
    // A label with words in it asks for nothing ahead.
    RecordingGlyphs wordy;
    text->SetText("Level 12");
    // A new builder and a new recorder, so nothing remembered from the counter can affect the
    // result.
    FrameBuilder other;
    other.Build(scene, 540, 960, &wordy, plan);
    EXPECT_TRUE(wordy.prepared.empty());
    // Shows that the label really was drawn; otherwise the empty set above could just mean that
    // nothing happened.
    EXPECT_FALSE(wordy.drawn.empty());
}
