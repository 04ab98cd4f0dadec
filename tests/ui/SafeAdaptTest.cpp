// Notch adaptation: the API level parse and the screen rule.
#include "UiFixture.h"

#include "host/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "ui/SafeAdapt.h"

namespace {

TEST(SafeAdaptParse, ApiLevelFromTheSystemDescription) {
    struct Case {
        const char *os;
        int level;
    };
    const Case cases[] = {
        {"Android OS 8.1.0 / API-27 (OPM1/123)", 27},
        {"Android OS 10 / API-29 (QP1A/456)", 29},
        {"X-28 ", 28},
        {"Linux", -1},
        {"Ubuntu 22.04-LTS", -1},
        {"trailing-", -1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SafeAdapt::ParseSdkVersion(c.os), c.level) << c.os;
    }
}

TEST(SafeAdaptParse, ScreenKindByRatio) {
    EXPECT_EQ(SafeAdapt::Classify(1536, 2048), SafeAdapt::Device::Ipad);
    EXPECT_EQ(SafeAdapt::Classify(1080, 1920), SafeAdapt::Device::Phone);
    EXPECT_EQ(SafeAdapt::Classify(1080, 2340), SafeAdapt::Device::PhoneX);
    EXPECT_EQ(SafeAdapt::Classify(1000, 2000), SafeAdapt::Device::PhoneX); // exactly 0.5
}

TEST(SafeAdaptApply, TallScreenBeforeApi28MovesDown) {
    host::GameObject *go = host::Scene::Main().Create("Bar", true);
    auto *adapt = go->AddComponent<SafeAdapt>();
    go->GetRectTransform()->SetAnchoredPosition({10, 0});
    adapt->Apply(27, 1080, 2340);
    EXPECT_FLOAT_EQ(go->GetRectTransform()->AnchoredPosition().y, -88.0f);
    EXPECT_FLOAT_EQ(go->GetRectTransform()->AnchoredPosition().x, 10.0f);
    adapt->Apply(28, 1080, 2340);
    EXPECT_FLOAT_EQ(go->GetRectTransform()->AnchoredPosition().y, -88.0f);
    adapt->Apply(27, 1080, 1920);
    EXPECT_FLOAT_EQ(go->GetRectTransform()->AnchoredPosition().y, -88.0f);
}

TEST(SafeAdaptApply, DesktopLeavesTheElementAndNoRectLogs) {
    host::GameObject *go = host::Scene::Main().Create("Bar", true);
    go->AddComponent<SafeAdapt>(); // wakes on the desktop's "Linux": no level
    EXPECT_FLOAT_EQ(go->GetRectTransform()->AnchoredPosition().y, 0.0f);

    host::LogCapture log;
    host::GameObject *plain = host::Scene::Main().Create("Plain");
    auto *adapt = plain->AddComponent<SafeAdapt>();
    adapt->Apply(27, 1080, 2340);
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "RectTransfrom is null!"));
}

// Insets are screen pixels; the element moves in reference-canvas units at the edge it is anchored to.
TEST(SafeAdaptApply, InsetsMoveTopElementsDownAndBottomElementsUp) {
    struct Case {
        float anchorY;
        int width, height;
        host::SafeInsets insets;
        float y;
    };
    const Case cases[] = {
        {1.0f, 1080, 2400, {132, 48}, -132.0f}, // top bar on a tall phone, scale 1
        {0.0f, 1080, 2400, {132, 48}, 48.0f},   // bottom bar
        {1.0f, 540, 960, {66, 0}, -132.0f},     // half-size window: half the pixels per unit
        {1.0f, 1536, 2048, {64, 0}, -60.0f},    // tablet keeps the reference height: 2048 / 1920
        {0.0f, 1080, 2400, {132, 0}, 0.0f},     // no bottom inset
    };
    for (const Case &c : cases) {
        host::GameObject *go = host::Scene::Main().Create("Bar", true);
        auto *adapt = go->AddComponent<SafeAdapt>();
        go->GetRectTransform()->SetAnchors({0.0f, c.anchorY}, {1.0f, c.anchorY});
        go->GetRectTransform()->SetAnchoredPosition({5, 0});
        adapt->ApplyInsets(c.insets, c.width, c.height);
        EXPECT_NEAR(go->GetRectTransform()->AnchoredPosition().y, c.y, 1e-3f) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(go->GetRectTransform()->AnchoredPosition().x, 5.0f);
    }
}

// A panel stretched over the screen's height (the shop under the top bar) shrinks into the
// safe area; a second step replaces the first, so a rotation or a resize never adds up.
TEST(SafeAdaptApply, AStretchedPanelShrinksIntoTheSafeAreaAndAStepReplacesTheLast) {
    host::GameObject *go = host::Scene::Main().Create("Panel", true);
    auto *adapt = go->AddComponent<SafeAdapt>();
    host::RectTransform *rect = go->GetRectTransform();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, -300.0f});
    rect->SetAnchoredPosition({0.0f, -150.0f});
    // The edges' offsets from their anchor lines: the top 300 below the top, the bottom on it.
    auto edges = [&] {
        float size = rect->SizeDelta().y;
        float y = rect->AnchoredPosition().y;
        return glm::vec2{y - rect->Pivot().y * size, y + (1.0f - rect->Pivot().y) * size};
    };
    adapt->ApplyInsets({132, 48}, 1080, 2400);
    EXPECT_NEAR(edges().x, 48.0f, 1e-3f);
    EXPECT_NEAR(edges().y, -432.0f, 1e-3f);
    adapt->ApplyInsets({132, 48}, 540, 1200); // half the pixels: twice the units
    EXPECT_NEAR(edges().x, 96.0f, 1e-3f);
    EXPECT_NEAR(edges().y, -564.0f, 1e-3f);
    adapt->ApplyInsets({}, 1080, 2400);
    EXPECT_NEAR(edges().x, 0.0f, 1e-3f);
    EXPECT_NEAR(edges().y, -300.0f, 1e-3f);

    // An element at one edge moves once, whatever the number of steps.
    host::GameObject *bar = host::Scene::Main().Create("Bar", true);
    auto *barAdapt = bar->AddComponent<SafeAdapt>();
    bar->GetRectTransform()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    for (int i = 0; i < 3; ++i) {
        barAdapt->ApplyInsets({132, 48}, 1080, 2400);
    }
    EXPECT_FLOAT_EQ(bar->GetRectTransform()->AnchoredPosition().y, -132.0f);
    barAdapt->ApplyInsets({}, 1080, 2400);
    EXPECT_FLOAT_EQ(bar->GetRectTransform()->AnchoredPosition().y, 0.0f);
}

} // namespace
