#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "host/ui/Text.h"
#include "host/ui/TextMeasurer.h"

using namespace host;

namespace {

struct Size {
    glm::vec2 window;
    glm::vec2 canvas; // reference pixels
};

} // namespace

TEST(CanvasLayoutTest, ReferenceCanvasStretchesToTheWindowAspect) {
    GameObject *canvas = uitest::MakeCanvas(nullptr, "Canvas", 0);
    // A top bar pinned to the top edge, a button 200 px above the bottom-right corner.
    GameObject *top = canvas->CreateChild("Top", true);
    RectTransform *topRt = top->GetRectTransform();
    topRt->SetAnchors({0, 1}, {1, 1});
    topRt->SetPivot({0.5f, 1});
    topRt->SetSizeDelta({0, 200});
    GameObject *btn = uitest::MakeImage(canvas, "btn", {200, 200});
    btn->GetRectTransform()->SetAnchors({1, 0}, {1, 0});
    btn->GetRectTransform()->SetAnchoredPosition({-150, 300});

    const Size sizes[] = {
        {{540, 960}, {1080, 1920}},   // the phone shape: exactly the reference
        {{1080, 1620}, {1280, 1920}}, // wider: height kept
        {{540, 1170}, {1080, 2340}},  // taller: width kept
    };
    for (const Size &s : sizes) {
        UiSystem::Main().SetScreenSize(s.window);
        uitest::Frame(); // a resize refits on the next frame
        RectTransform *rt = canvas->GetRectTransform();
        EXPECT_NEAR(rt->Size().x, s.canvas.x, 0.01f) << s.window.x;
        EXPECT_NEAR(rt->Size().y, s.canvas.y, 0.01f) << s.window.x;
        EXPECT_NEAR(canvas->GetTransform().Position().z, 100.0f, 1e-4f);
        // The UI camera sees 10 units of height whatever the window.
        EXPECT_NEAR(rt->Size().y * canvas->GetTransform().LocalScale().y, 10.0f, 1e-4f);
        EXPECT_NEAR(topRt->Size().x, s.canvas.x, 0.01f);
        // Pinned widgets land on the window's own edges.
        float scale = s.window.x / s.canvas.x;
        glm::vec2 topPx = UiSystem::Main().UiWorldToScreen(top->GetTransform().Position());
        EXPECT_NEAR(topPx.y, s.window.y, 0.01f);
        glm::vec2 btnPx = uitest::ScreenOf(btn);
        EXPECT_NEAR(btnPx.x, s.window.x - 150 * scale, 0.05f);
        EXPECT_NEAR(btnPx.y, 300 * scale, 0.05f);
    }
}

TEST(CanvasLayoutTest, HeadlessTextWrapsAndBestFits) {
    GameObject *go = Scene::Main().Create("Label", true);
    go->GetRectTransform()->SetSize({220, 200});
    auto *text = go->AddComponent<Text>();
    text->SetFontSize(20); // 11 px per narrow character, 24 px a line
    text->SetText("Collect all cash now");
    const TextLayoutResult &lines = text->Layout();
    ASSERT_EQ(lines.lines.size(), 1u); // 20 chars = 220 px
    text->SetText("Collect all the cash now");
    ASSERT_EQ(text->Layout().lines.size(), 2u);
    EXPECT_EQ(text->Layout().lines[0], "Collect all the cash");
    EXPECT_EQ(text->Layout().lines[1], "now");
    // Chinese breaks between characters, 1 em each.
    text->SetText("无法获得窗口资源无法获得窗口资源");
    EXPECT_EQ(text->Layout().lines.size(), 2u);
    EXPECT_EQ(text->Layout().lines[0], "无法获得窗口资源无法获");
    // A long word is cut.
    text->SetText(std::string(30, 'x'));
    EXPECT_EQ(text->Layout().lines[0].size(), 20u);
    // Best fit shrinks a long text until it fits the rect.
    Text::Settings s = text->GetSettings();
    s.bestFit = true;
    s.maxSize = 80;
    s.minSize = 10;
    text->SetSettings(s);
    text->SetText("Five minutes of income");
    const TextLayoutResult &fit = text->Layout();
    EXPECT_LT(fit.fontSize, 80.0f);
    EXPECT_GE(fit.fontSize, 10.0f);
    EXPECT_LE(fit.size.y, 200.0f);
    for (float w : fit.widths) {
        EXPECT_LE(w, 220.0f);
    }
    // Resizing the rect relays out.
    go->GetRectTransform()->SetSize({2000, 200});
    EXPECT_EQ(text->Layout().lines.size(), 1u);
}

TEST(CanvasLayoutTest, WrappingBreaksAtSpacesCutsLongWordsAndKeepsEmptyLines) {
    // Headless measure at size 20: 11 px per narrow character; lines 110 px wide (10 characters).
    struct Case {
        const char *text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"short", {"short"}},
        {"one two three four", {"one two", "three four"}},
        {"lead    spaces wrap  ", {"lead", "spaces", "wrap"}},
        {"abcdefghijklmnopqrstuvwxy", {"abcdefghij", "klmnopqrst", "uvwxy"}},
        {"ab abcdefghijklmnop", {"ab", "abcdefghij", "klmnop"}},
        {"first\n\nthird line here", {"first", "", "third line", "here"}},
        {"", {""}},
    };
    TextLayoutResult out; // one result for all: each wrap writes over the last one's lines
    for (const Case &c : cases) {
        WrapText(c.text, 20, false, 110, out);
        EXPECT_EQ(out.lines, c.lines) << c.text;
        EXPECT_EQ(out.widths.size(), out.lines.size()) << c.text;
    }
}

namespace {
// Twice as wide as the headless stand-in.
struct WideMeasurer : TextMeasurer {
    float LineWidth(std::string_view s, float size, bool bold) const override {
        return 2.0f * HeadlessTextMeasurer().LineWidth(s, size, bold);
    }
    float LineHeight(float size) const override { return size * 1.2f; }
};
} // namespace

TEST(CanvasLayoutTest, InstallingTheRealMeasurerRelaysOutCachedText) {
    GameObject *go = Scene::Main().Create("Label", true);
    go->GetRectTransform()->SetSize({220, 200});
    auto *text = go->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("Collect all cash now");
    EXPECT_EQ(text->Layout().lines.size(), 1u);
    TextMeasurer::Install(std::make_unique<WideMeasurer>());
    EXPECT_EQ(text->Layout().lines.size(), 3u); // "Collect", "all cash", "now"
    TextMeasurer::Install(nullptr);
    EXPECT_EQ(text->Layout().lines.size(), 1u);
}
