// The main screen at other shapes (the reference phone, a tall phone with and
// without a notch, a tablet), laid out by the UI system: every button on the
// screen and clear of the covered edges, the bottom bar's buttons apart, the
// camera's ground view framing the first floors between the bars with no
// overlay of the factory half under the top bar. The same holds when the game
// starts on the phone and the window then changes to the shape (a resize, a
// rotation), and changing back restores the phone's look.
#include "GameScreenFixture.h"

#include "framework/Send.h"
#include "host/Platform.h"
#include "host/render/Camera.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Canvas.h"
#include "scene/CameraViewMgr.h"
#include "scene/FactoryUI.h"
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
    bool resized = false; // started on the reference phone, then the window changed to this shape
};

std::ostream &operator<<(std::ostream &os, const Shape &s) {
    return os << s.width << "x" << s.height << " insets " << s.insets.top << "/" << s.insets.bottom
              << (s.resized ? " after a resize" : "");
}

std::string ShapeName(const ::testing::TestParamInfo<Shape> &info) {
    const Shape &s = info.param;
    return fmt::format("{}x{}{}{}", s.width, s.height, s.insets.top > 0 ? "_notch" : "",
                       s.resized ? "_resized" : "");
}

constexpr host::ScreenSize PHONE_SIZE{540, 960};
constexpr glm::vec2 PHONE{540.0f, 960.0f};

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
        SetShape(s.resized ? PHONE_SIZE : host::ScreenSize{s.width, s.height},
                 s.resized ? host::SafeInsets{} : s.insets);
        SaveThreeFloors();
    }
    void SetUp() override {
        GameScreenTest::SetUp();
        // Income reveals the top panel and the collect button, as in play.
        SetIncome(10);
        Send::SendMsg(SendType::FloorUnlock);
        Run(1.0f);
        phoneCamera = CameraPosition();
        phoneTopBar = Find("TopDataWindow", "Root/up")->GetRectTransform()->AnchoredPosition();
        if (GetParam().resized) {
            Reshape({GetParam().width, GetParam().height}, GetParam().insets);
        }
    }
    // The window changes size and safe area as the window driver reports a resize.
    void Reshape(host::ScreenSize size, host::SafeInsets insets) {
        SetShape(size, insets);
        Run(1.0f);
    }
    static glm::vec3 CameraPosition() {
        return CameraViewMgr::Instance().m_camera->GetTransform()->Position();
    }
    // The factory's overlays a player taps: its build sign and the built floors' buttons.
    static std::vector<const host::GameObject *> Overlays() {
        FactoryView *factory = FactoryViewMgr::Instance().CurrentFactoryView();
        std::vector<const host::GameObject *> all;
        for (const host::Transform *sign : {factory->FactoryUI->Lock, factory->FactoryUI->TimeLock}) {
            if (sign->GetGameObject()->ActiveInHierarchy()) {
                all.push_back(sign->GetGameObject());
            }
        }
        for (const auto &[id, floor] : factory->floorViewDic) {
            all.push_back(floor->floorUI->ItemGO);
        }
        return all;
    }
    glm::vec3 phoneCamera{0.0f};
    glm::vec2 phoneTopBar{0.0f};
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

TEST_P(ScreenShapesTest, NoOverlayOfTheFactoryIsHalfUnderTheTopBar) {
    const float topEdge = TopBarEdge();
    std::vector<const host::GameObject *> overlays = Overlays();
    ASSERT_EQ(overlays.size(), 4u) << "the sign and three floors";
    for (const host::GameObject *o : overlays) {
        SCOPED_TRACE(o->GetTransform().Parent()->GetGameObject()->Name() + "/" + o->Name());
        ScreenRect r = RectOnScreen(o);
        EXPECT_TRUE(r.max.y <= topEdge + EPS || r.min.y >= topEdge - EPS)
            << r.min.y << " to " << r.max.y << " across the top bar's edge at " << topEdge;
    }
}

// The shop fills the screen under the top bar: it starts below the bar wherever the notch
// puts it, its list ends above the gesture bar and stands in the middle.
TEST_P(ScreenShapesTest, TheShopFitsBetweenTheTopBarAndTheGestureBar) {
    ASSERT_TRUE(Tap("MainWindow", "Root/Bottom/btnShop"));
    Run(1.0f);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("ShopWindow"));
    ScreenRect shop = RectOnScreen(Find("ShopWindow", "Root"));
    EXPECT_NEAR(shop.max.y, TopBarEdge(), 1.0f) << "just below the top bar";
    EXPECT_NEAR(shop.min.y, static_cast<float>(GetParam().insets.bottom), 1.0f) << "on the gesture bar";
    EXPECT_NEAR(shop.max.x - shop.min.x, Width(), 1.0f);
    // Its list stands in the middle however wide the screen.
    for (const char *group : {"Root/Scroll/groups/TimeWarp", "Root/Scroll/groups/Boost"}) {
        ScreenRect r = RectOnScreen(Find("ShopWindow", group));
        EXPECT_NEAR(0.5f * (r.min.x + r.max.x), 0.5f * Width(), 1.0f) << group;
    }
}

// At the world's last factory the portal to the next world shows with its panel at the top:
// below the top bar, wherever the notch puts the bar.
TEST_P(ScreenShapesTest, ThePortalsPanelStandsBelowTheTopBar) {
    FactoryMgr::Instance().SetCurFactoryID(3); // the first world's last factory
    Run(1.0f);
    ASSERT_TRUE(Tap("MainWindow", "Root/Bottom/btnPortal"));
    Run(1.0f);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("NewWorldWindow"));
    ScreenRect panel = RectOnScreen(Find("NewWorldWindow", "Root/TopBG"));
    EXPECT_LE(panel.max.y, TopBarEdge() + EPS);
    EXPECT_GE(panel.min.y, BottomBarEdge());
}

const Shape SHAPES[] = {
    {540, 960, {}},
    {1080, 2400, {}},
    {1080, 2400, {132, 48}},
    {1536, 2048, {}},
    {1080, 2400, {132, 48}, true},
    {1536, 2048, {}, true},
};
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest, ::testing::ValuesIn(SHAPES), ShapeName);

// Started on the phone, resized to the shape: the fit is the shape's, and back again the phone's.
class ScreenRefitTest : public ScreenShapesTest {};

TEST_P(ScreenRefitTest, AResizeRefitsTheCameraAndTheBarsAndBackRestoresThePhone) {
    const Shape &s = GetParam();
    const glm::vec2 screen{static_cast<float>(s.width), static_cast<float>(s.height)};
    const CameraViewMgr &cam = CameraViewMgr::Instance();
    EXPECT_FLOAT_EQ(cam.m_camera->fieldOfView, CameraViewMgr::FieldOfViewFor(screen.x / screen.y));
    const glm::vec3 fitted = CameraViewMgr::FitView(CameraViewMgr::GROUND_VIEW, screen, s.insets);
    EXPECT_FLOAT_EQ(cam.defaultPos.z, fitted.z) << "stepped back for the shape";
    EXPECT_GE(cam.defaultPos.y, fitted.y - 1e-4f) << "only ever up from the fit, to clear an overlay";
    EXPECT_NEAR(glm::distance(CameraPosition(), cam.defaultPos), 0.0f, 1e-3f) << "at rest on the new view";
    const float scale = host::Canvas::ScaleFor(screen);
    EXPECT_NEAR(Find("TopDataWindow", "Root/up")->GetRectTransform()->AnchoredPosition().y,
                phoneTopBar.y - static_cast<float>(s.insets.top) / scale, 1e-3f)
        << "the top bar steps below the notch once";

    Reshape(PHONE_SIZE, {});
    EXPECT_NEAR(glm::distance(CameraPosition(), phoneCamera), 0.0f, 1e-3f);
    EXPECT_EQ(Find("TopDataWindow", "Root/up")->GetRectTransform()->AnchoredPosition(), phoneTopBar);
    EXPECT_FLOAT_EQ(cam.m_camera->fieldOfView, CameraViewMgr::FieldOfViewFor(PHONE.x / PHONE.y));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenRefitTest,
                         ::testing::Values(Shape{1080, 2400, {132, 48}, true}, Shape{1536, 2048, {}, true}),
                         ShapeName);

} // namespace

namespace {

// A window open over the main screen from the start (the offline earnings after an absence,
// --open) holds the camera's glides back: the first look is framed at once.
class OpenAtStartTest : public GameScreenTest {
protected:
    void BeforeStart() override {
        SetShape({1080, 2400}, {132, 48});
        SaveThreeFloors();
        app.OpenOnMainScreen("SettingWindow");
    }
};

TEST_F(OpenAtStartTest, TheFirstLookIsFramedAtOnceUnderAnOpenWindow) {
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("SettingWindow"));
    const CameraViewMgr &cam = CameraViewMgr::Instance();
    EXPECT_NEAR(glm::distance(cam.m_camera->GetTransform()->Position(), cam.defaultPos), 0.0f, 1e-4f);
    const ScreenRect sign =
        RectOnScreen(FactoryViewMgr::Instance().CurrentFactoryView()->FactoryUI->Lock->GetGameObject());
    EXPECT_LE(sign.max.y, RectOnScreen(Find("TopDataWindow", "Root/up")).min.y + EPS)
        << "the sign whole below the bar";
}

} // namespace
