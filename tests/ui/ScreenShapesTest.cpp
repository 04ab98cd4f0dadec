// The main screen at other shapes (the reference phone, a tall phone with and
// without a notch, a tablet), laid out by the UI system: every button on the
// screen and clear of the covered edges, the bottom bar's buttons apart, and
// the camera's ground view framing the first floors between the bars.
#include "GameScreenFixture.h"

#include "framework/Send.h"
#include "host/Platform.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Canvas.h"
#include "scene/FactoryView.h"
#include "scene/FactoryViewMgr.h"
#include "scene/FloorUI.h"
#include "scene/FloorView.h"

#include <fmt/format.h>
#include <ostream>
#include <vector>

namespace {

struct Shape {
    int width, height;
    host::SafeInsets insets;
};

std::ostream &operator<<(std::ostream &os, const Shape &s) {
    return os << s.width << "x" << s.height << " insets " << s.insets.top << "/" << s.insets.bottom;
}

// Screen pixels, y up from the bottom edge.
struct ScreenRect {
    glm::vec2 min{1e9f}, max{-1e9f};
    bool Overlaps(const ScreenRect &o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

ScreenRect RectOnScreen(const host::GameObject *widget) {
    const host::Canvas *canvas = host::Canvas::RootCanvasOf(widget);
    glm::vec3 corners[4];
    widget->GetRectTransform()->GetWorldCorners(corners);
    ScreenRect r;
    for (const glm::vec3 &c : corners) {
        glm::vec2 p = canvas != nullptr && canvas->IsScreenSpace() ? host::UiSystem::Main().UiWorldToScreen(c)
                                                                   : host::UiSystem::Main().WorldToScreen(c);
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

constexpr float EPS = 0.5f; // a pixel's rounding

class ScreenShapesTest : public GameScreenTest, public ::testing::WithParamInterface<Shape> {
protected:
    void BeforeStart() override {
        const Shape &s = GetParam();
        host::UiSystem::Main().SetScreenSize({static_cast<float>(s.width), static_cast<float>(s.height)});
        host::Services::Get().Device().SetSafeArea(s.insets);
        // Three floors built, as on the screenshots.
        host::KeyValueStore &store = host::Services::Get().Store();
        store.SetInt("FLOOR_LEVEL_1_1", 6);
        store.SetInt("FLOOR_LEVEL_2_1", 3);
        store.SetInt("FLOOR_LEVEL_3_1", 1);
    }
    void SetUp() override {
        GameScreenTest::SetUp();
        // Income reveals the top panel and the collect button, as in play.
        SetIncome(10);
        Send::SendMsg(SendType::FloorUnlock);
        Run(1.0f);
    }
    static std::vector<host::Button *> ActiveButtons(std::string_view window, std::string_view path = "") {
        host::GameObject *root =
            path.empty() ? WindowMgr::Instance().GetWindow(window)->GetGameObject() : Find(window, path);
        std::vector<host::Button *> all;
        root->GetComponentsInChildren(all);
        std::erase_if(all, [](host::Button *b) { return !b->GetGameObject()->ActiveInHierarchy(); });
        return all;
    }
    static float Width() { return static_cast<float>(GetParam().width); }
    static float Height() { return static_cast<float>(GetParam().height); }
    // The lowest edge of the top bar and the highest of the bottom bar (its buttons included).
    static float TopBarEdge() { return RectOnScreen(Find("TopDataWindow", "Root/up")).min.y; }
    static float BottomBarEdge() {
        float edge = RectOnScreen(Find("MainWindow", "Root/Bottom/bar")).max.y;
        for (host::Button *b : BottomBarButtons()) {
            edge = std::max(edge, RectOnScreen(b->GetGameObject()).max.y);
        }
        return edge;
    }
    // The bar's own row of five (the factory arrows and the portal float above it).
    static std::vector<host::Button *> BottomBarButtons() {
        std::vector<host::Button *> row;
        for (const char *name : {"btnShop", "btnMisson", "btnCollect", "btnUpgrade", "btnAchievement"}) {
            host::GameObject *o = Find("MainWindow", fmt::format("Root/Bottom/{}", name));
            if (o != nullptr && o->ActiveInHierarchy() && o->GetComponent<host::Button>() != nullptr) {
                row.push_back(o->GetComponent<host::Button>());
            }
        }
        return row;
    }
};

TEST_P(ScreenShapesTest, EveryMainScreenButtonIsOnScreenInsideTheSafeAreaAndTheBarsButtonsApart) {
    const host::SafeInsets insets = GetParam().insets;
    std::vector<host::Button *> buttons = ActiveButtons("MainWindow");
    std::vector<host::Button *> top = ActiveButtons("TopDataWindow");
    buttons.insert(buttons.end(), top.begin(), top.end());
    ASSERT_GE(buttons.size(), 9u) << "the bar's five, settings, spin, the CEO column, an arrow";
    for (host::Button *b : buttons) {
        ScreenRect r = RectOnScreen(b->GetGameObject());
        SCOPED_TRACE(b->GetGameObject()->Name());
        EXPECT_GE(r.min.x, -EPS);
        EXPECT_LE(r.max.x, Width() + EPS);
        EXPECT_GE(r.min.y, static_cast<float>(insets.bottom) - EPS);
        EXPECT_LE(r.max.y, Height() - static_cast<float>(insets.top) + EPS);
        EXPECT_GT(r.max.x - r.min.x, 0.0f);
    }
    std::vector<host::Button *> row = BottomBarButtons();
    ASSERT_EQ(row.size(), 5u);
    for (size_t i = 0; i < row.size(); ++i) {
        for (size_t j = i + 1; j < row.size(); ++j) {
            EXPECT_FALSE(
                RectOnScreen(row[i]->GetGameObject()).Overlaps(RectOnScreen(row[j]->GetGameObject())))
                << row[i]->GetGameObject()->Name() << " and " << row[j]->GetGameObject()->Name();
        }
    }
    // Below the top bar's notch step, the main screen's own top panel follows it down.
    EXPECT_LE(RectOnScreen(Find("MainWindow", "Root/Top")).max.y, TopBarEdge() + EPS);
}

TEST_P(ScreenShapesTest, TheGroundViewFramesTheFirstFloorsBetweenTheBars) {
    FactoryView *factory = FactoryViewMgr::Instance().CurrentFactoryView();
    ASSERT_NE(factory, nullptr);
    const float topEdge = TopBarEdge();
    const float bottomEdge = BottomBarEdge();
    ASSERT_LT(bottomEdge, topEdge);
    int seen = 0;
    for (const auto &[id, floor] : factory->floorViewDic) {
        const int index = floor->FloorInfo->GetFloorIndex();
        SCOPED_TRACE(index);
        // A floor's origin is its middle.
        const glm::vec3 middle = floor->Trans->Position();
        const glm::vec3 half{0.0f, 0.5f * FactoryViewMgr::FLOOR_HEIGHT, 0.0f};
        glm::vec2 low = host::UiSystem::Main().WorldToScreen(middle - half);
        glm::vec2 high = host::UiSystem::Main().WorldToScreen(middle + half);
        ScreenRect overlay = RectOnScreen(floor->floorUI->btnUpgrade->GetGameObject());
        if (index < 2) {
            // The first two floors whole, between the bars.
            EXPECT_GE(low.y, bottomEdge);
            EXPECT_LE(high.y, topEdge);
            ++seen;
        }
        if (index < 3) {
            // Each floor's upgrade button (the third's too) on screen between the bars.
            EXPECT_GE(overlay.min.y, bottomEdge);
            EXPECT_LE(overlay.max.y, topEdge);
            EXPECT_GE(overlay.min.x, 0.0f);
            EXPECT_LE(overlay.max.x, Width());
        }
        if (index == 2) {
            // The third floor at least half out from under the top bar, as on the reference phone.
            EXPECT_LE(host::UiSystem::Main().WorldToScreen(middle).y, topEdge);
        }
        if (index == 0) {
            // The ground floor stands just above the bottom bar: no empty band below the building.
            EXPECT_LT(low.y - bottomEdge, 0.18f * Height());
        }
    }
    EXPECT_EQ(seen, 2);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest,
                         ::testing::Values(Shape{540, 960, {}}, Shape{1080, 2400, {}},
                                           Shape{1080, 2400, {132, 48}}, Shape{1536, 2048, {}}),
                         [](const ::testing::TestParamInfo<Shape> &info) {
                             const Shape &s = info.param;
                             return fmt::format("{}x{}{}", s.width, s.height,
                                                s.insets.top > 0 ? "_notch" : "");
                         });

} // namespace
