// The main camera: its scroll range by built floors, dragging and smoothing,
// presses that belong to widgets, the snap on factory change, IsClosest.
#include "SceneViewFixture.h"

#include <algorithm>

#include "host/Platform.h"
#include "host/render/Camera.h"
#include "host/scene/Transform.h"
#include "host/ui/Button.h"
#include "host/ui/Pointer.h"
#include "scene/FloorUI.h"

using economytest::BusRecorder;
using scenetest::SceneViewTest;

namespace {

const glm::vec2 SCREEN{540.0f, 960.0f};

CameraViewMgr &Cam() { return CameraViewMgr::Instance(); }
float CameraY() { return Cam().m_camera->GetTransform()->Position().y; }

class CameraTest : public SceneViewTest {
protected:
    void SetUp() override {
        SceneViewTest::SetUp();
        host::UiSystem::Main().SetScreenSize(SCREEN);
    }
    // A press at `from`, moved to `to` over a few frames, released there.
    static void Drag(glm::vec2 from, glm::vec2 to) {
        host::Pointer &p = host::Pointer::Main();
        p.Press(from);
        PlayFrame(1.0f / 60.0f);
        for (int i = 1; i <= 4; ++i) {
            p.Move(from + (to - from) * (static_cast<float>(i) / 4.0f));
            PlayFrame(1.0f / 60.0f);
        }
        p.Release(to);
        PlayFrame(1.0f / 60.0f);
    }
    // A point of the scene no widget covers: the sky left of the building.
    static glm::vec2 Empty() { return {SCREEN.x * 0.08f, SCREEN.y * 0.75f}; }
};

} // namespace

TEST(CameraViewMgrFov, FieldOfViewFollowsTheScreenShape) {
    struct Case {
        float aspect, fov;
    };
    for (Case c : {Case{0.75f, 30}, Case{0.71f, 30}, Case{0.7f, 35}, Case{0.5625f, 35}, Case{0.5f, 40},
                   Case{0.45f, 40}}) {
        EXPECT_FLOAT_EQ(CameraViewMgr::FieldOfViewFor(c.aspect), c.fov) << c.aspect;
    }
}

// The point of the plane z = FRAMED_Z that a camera sees at a viewport point.
glm::vec3 SeenOnFramedPlane(const host::Camera &cam, glm::vec2 viewport, glm::vec2 screen) {
    host::ScreenRay ray = cam.ScreenPointToRay(viewport * screen, screen);
    return ray.GetPoint((CameraViewMgr::FRAMED_Z - ray.origin.z) / ray.direction.z);
}

// Measured with the renderer's own projection: what the reference screen frames between its
// bars (the bottom edge, the top edge, the right side) lands between this screen's bars, the
// bottom edge on its bottom bar, and either the height or the width fills the band.
TEST(CameraViewMgrFit, TheReferenceFramingFitsBetweenTheBarsOfEveryShape) {
    const glm::vec2 reference{540.0f, 960.0f};
    host::Camera *ref =
        CameraViewMgr::MakeCamera(nullptr, "Ref", CameraViewMgr::GROUND_VIEW, CameraViewMgr::VIEW_ANGLES);
    ref->fieldOfView = CameraViewMgr::FieldOfViewFor(reference.x / reference.y);
    const glm::vec2 refBand = CameraViewMgr::FreeBand(reference, {});
    const glm::vec3 bottom = SeenOnFramedPlane(*ref, {0.5f, refBand.x}, reference);
    const glm::vec3 top = SeenOnFramedPlane(*ref, {0.5f, refBand.y}, reference);
    const glm::vec3 side = SeenOnFramedPlane(*ref, {1.0f, 0.5f * (refBand.x + refBand.y)}, reference);
    EXPECT_EQ(CameraViewMgr::FitView(CameraViewMgr::GROUND_VIEW, reference, {}), CameraViewMgr::GROUND_VIEW)
        << "the reference look is kept";
    EXPECT_EQ(CameraViewMgr::FitView(CameraViewMgr::GROUND_VIEW, {1080.0f, 1920.0f}, {}),
              CameraViewMgr::GROUND_VIEW);
    struct Case {
        glm::vec2 screen;
        host::SafeInsets insets;
        bool widthBound; // a tall screen runs out of width first, a wide one of height
    };
    for (const Case &c : {Case{{1080, 2400}, {}, true}, Case{{1080, 2400}, {132, 48}, true},
                          Case{{1536, 2048}, {}, false}, Case{{1200, 1920}, {}, false}}) {
        SCOPED_TRACE(c.screen.x / c.screen.y);
        host::Camera *cam = CameraViewMgr::MakeCamera(
            nullptr, "Fit", CameraViewMgr::FitView(CameraViewMgr::GROUND_VIEW, c.screen, c.insets),
            CameraViewMgr::VIEW_ANGLES);
        cam->fieldOfView = CameraViewMgr::FieldOfViewFor(c.screen.x / c.screen.y);
        const float aspect = c.screen.x / c.screen.y;
        const glm::vec2 band = CameraViewMgr::FreeBand(c.screen, c.insets);
        EXPECT_NEAR(cam->WorldToViewportPoint(bottom, aspect).y, band.x, 1e-3f);
        const float topV = cam->WorldToViewportPoint(top, aspect).y;
        const float sideU = cam->WorldToViewportPoint(side, aspect).x;
        EXPECT_LE(topV, band.y + 1e-3f);
        EXPECT_LE(sideU, 1.0f + 1e-3f);
        EXPECT_NEAR(c.widthBound ? sideU : topV, c.widthBound ? 1.0f : band.y, 0.01f);
    }
}

// The closed form the clearance works with agrees with the renderer's projection.
TEST(CameraViewMgrFit, ViewportHeightAgreesWithTheRenderersProjection) {
    const glm::vec2 screen{1080.0f, 2400.0f};
    const glm::vec3 eye = CameraViewMgr::FitView(CameraViewMgr::GROUND_VIEW, screen, {132, 48});
    host::Camera *cam = CameraViewMgr::MakeCamera(nullptr, "Probe", eye, CameraViewMgr::VIEW_ANGLES);
    cam->fieldOfView = CameraViewMgr::FieldOfViewFor(screen.x / screen.y);
    for (const glm::vec3 &p :
         {glm::vec3{0.0f, 0.0f, -1.0f}, glm::vec3{0.5f, 9.0f, -3.0f}, glm::vec3{-1.0f, 4.0f, 2.0f}}) {
        EXPECT_NEAR(CameraViewMgr::ViewportHeightOf(eye, p, screen.x / screen.y),
                    cam->WorldToViewportPoint(p, screen.x / screen.y).y, 1e-4f);
    }
}

// An overlay half under the top bar: the view rises until it is whole below the bar; one
// wholly in the band or wholly above stays; where rising would push another under the bottom
// bar, the view drops instead so the cut one leaves the band.
TEST(CameraViewMgrFit, AnOverlayHalfUnderTheTopBarIsBroughtWholeIntoTheBand) {
    const glm::vec2 screen{1080.0f, 2400.0f};
    const host::SafeInsets insets{132, 48};
    const float aspect = screen.x / screen.y;
    const glm::vec3 view = CameraViewMgr::FitView(CameraViewMgr::GROUND_VIEW, screen, insets);
    const glm::vec2 band = CameraViewMgr::FreeBand(screen, insets);
    // An overlay at z = -1 spanning viewport heights [from, to] as the view sees it.
    auto at = [&](float from, float to) {
        auto point = [&](float v) {
            // Bisect the height on the plane z = -1 seen at v.
            float lo = -50.0f, hi = 50.0f;
            for (int i = 0; i < 60; ++i) {
                float mid = 0.5f * (lo + hi);
                (CameraViewMgr::ViewportHeightOf(view, {0.0f, mid, -1.0f}, aspect) < v ? lo : hi) = mid;
            }
            return glm::vec3{0.0f, lo, -1.0f};
        };
        return CameraViewMgr::OverlaySpan{point(from), point(to)};
    };
    const CameraViewMgr::OverlaySpan cut = at(band.y - 0.02f, band.y + 0.03f);
    const CameraViewMgr::OverlaySpan inside = at(0.3f, 0.35f);
    const CameraViewMgr::OverlaySpan above = at(band.y + 0.01f, band.y + 0.05f);
    const CameraViewMgr::OverlaySpan low = at(band.x + 0.01f, band.x + 0.04f);

    const CameraViewMgr::OverlaySpan clear[] = {inside, above};
    EXPECT_EQ(CameraViewMgr::ClearOfTopBar(view, clear, screen, insets), view);

    const CameraViewMgr::OverlaySpan one[] = {inside, cut};
    const glm::vec3 lifted = CameraViewMgr::ClearOfTopBar(view, one, screen, insets);
    EXPECT_GT(lifted.y, view.y);
    EXPECT_EQ(lifted.z, view.z);
    EXPECT_NEAR(CameraViewMgr::ViewportHeightOf(lifted, cut.high, aspect), band.y, 1e-4f) << "just whole";

    const CameraViewMgr::OverlaySpan tight[] = {low, cut};
    const glm::vec3 dropped = CameraViewMgr::ClearOfTopBar(view, tight, screen, insets);
    EXPECT_LT(dropped.y, view.y);
    EXPECT_NEAR(CameraViewMgr::ViewportHeightOf(dropped, cut.low, aspect), band.y, 1e-4f) << "just out";
    EXPECT_GE(CameraViewMgr::ViewportHeightOf(dropped, low.low, aspect), band.x);
}

// A rotation to a tall phone while the player has scrolled up: the new shape's framing at once,
// the scroll kept where it was inside the new range; at rest the camera stays at rest.
TEST_F(CameraTest, AResizeKeepsAScrollAndFitsTheViewAtOnce) {
    StartWith({{1, 1}, {2, 1}, {3, 1}});
    Drag(Empty(), Empty() - glm::vec2(0.0f, SCREEN.y * 0.2f));
    Play(1.5f);
    const float scrolled = Cam().targetPos.y;
    ASSERT_GT(scrolled, Cam().defaultPos.y + 2.0f);

    const glm::vec2 tall{1080.0f, 2400.0f};
    host::UiSystem::Main().SetScreenSize(tall);
    host::Services::Get().Device().SetSafeArea({132, 48});
    PlayFrame(1.0f / 60.0f);
    const glm::vec3 fitted = CameraViewMgr::FitView(CameraViewMgr::GROUND_VIEW, tall, {132, 48});
    EXPECT_FLOAT_EQ(Cam().defaultPos.z, fitted.z);
    EXPECT_FLOAT_EQ(Cam().m_camera->fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(Cam().targetPos.y, std::clamp(scrolled, Cam().defaultPos.y, Cam().highest));
    EXPECT_EQ(Cam().m_camera->GetTransform()->Position(), Cam().targetPos) << "no glide into a new shape";

    Drag(Empty(), Empty() + glm::vec2(0.0f, tall.y * 0.9f)); // all the way back down
    Play(1.5f);
    ASSERT_FLOAT_EQ(Cam().targetPos.y, Cam().defaultPos.y);
    host::UiSystem::Main().SetScreenSize(SCREEN);
    host::Services::Get().Device().SetSafeArea({});
    PlayFrame(1.0f / 60.0f);
    EXPECT_EQ(Cam().targetPos, Cam().defaultPos) << "at rest on the phone's ground view";
    EXPECT_FLOAT_EQ(Cam().defaultPos.z, CameraViewMgr::GROUND_VIEW.z);
}

// Every camera made for the game (the portal's too) follows the shape's field of view.
TEST_F(CameraTest, AMadeCameraFollowsTheShapesFieldOfView) {
    host::Camera *portal = CameraViewMgr::MakeCamera(nullptr, "PortalCamera", {200.0f, 2.0f, -15.0f},
                                                     CameraViewMgr::VIEW_ANGLES);
    EXPECT_FLOAT_EQ(portal->fieldOfView, 35.0f) << "540 x 960";
    for (const auto &[screen, fov] :
         {std::pair{glm::vec2{1080.0f, 2400.0f}, 40.0f}, std::pair{glm::vec2{1536.0f, 2048.0f}, 30.0f},
          std::pair{SCREEN, 35.0f}}) {
        host::UiSystem::Main().SetScreenSize(screen);
        PlayFrame(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(portal->fieldOfView, fov) << screen.x << "x" << screen.y;
    }
}

TEST_F(CameraTest, TheRangeGrowsAFloorAtATimeAndEndsAtNineAndAHalfFloors) {
    StartWith({});
    EXPECT_FLOAT_EQ(Cam().m_camera->fieldOfView, 35.0f) << "540 x 960";
    EXPECT_EQ(Cam().targetPos, Cam().startPos) << "no floor built: the close view";
    EXPECT_EQ(Cam().m_camera->GetTransform()->Position(), Cam().startPos);
    struct Case {
        int built;
        float range;
    };
    for (Case c : {Case{1, 2.4f}, Case{3, 7.2f}, Case{9, 21.6f}, Case{10, 22.8f}}) {
        for (int id = 1; id <= c.built; ++id) {
            Build(id, 1);
        }
        Send::SendMsg(SendType::FloorUnlock);
        EXPECT_NEAR(Cam().highest - Cam().defaultPos.y, c.range, 1e-4f) << c.built << " floors";
        EXPECT_EQ(Cam().targetPos, Cam().defaultPos) << "built floors: the ground view";
    }
}

TEST_F(CameraTest, ADragOnTheSceneScrollsWithinTheRangeAndTheCameraGlidesThere) {
    StartWith({{1, 1}, {2, 1}, {3, 1}});
    const float ground = Cam().defaultPos.y;
    ASSERT_FLOAT_EQ(CameraY(), ground);

    // Down the screen by a fifth: the camera climbs 3 units.
    Drag(Empty(), Empty() - glm::vec2(0.0f, SCREEN.y * 0.2f));
    EXPECT_NEAR(Cam().targetPos.y, ground + 3.0f, 1e-3f);
    EXPECT_LT(CameraY(), ground + 3.0f) << "smoothed, not there at once";
    Play(1.5f);
    EXPECT_NEAR(CameraY(), ground + 3.0f, 0.01f);

    // A whole screen further: held at the top of the range (three floors: 7.2).
    Drag(Empty(), Empty() - glm::vec2(0.0f, SCREEN.y * 0.9f));
    EXPECT_NEAR(Cam().targetPos.y, ground + 7.2f, 1e-3f);
    // And back up past the ground: held at the ground view.
    Drag(Empty() - glm::vec2(0.0f, SCREEN.y * 0.5f), Empty() + glm::vec2(0.0f, SCREEN.y * 0.2f));
    EXPECT_NEAR(Cam().targetPos.y, ground, 1e-3f);
}

TEST_F(CameraTest, ADragThatStartsOnAFloorButtonDoesNotScroll) {
    StartWith({{1, 1}, {2, 1}});
    Play(0.1f);
    host::GameObject *button = ViewOf(1)->floorUI->btnUpgrade->GetGameObject();
    glm::vec2 at;
    ASSERT_TRUE(host::UiSystem::Main().ScreenPointOf(button, at));
    ASSERT_EQ(host::UiSystem::Main().Raycast(at), button) << "the button is what the pointer hits";
    Drag(at, at - glm::vec2(0.0f, SCREEN.y * 0.3f));
    EXPECT_TRUE(host::UiSystem::Main().PressStartedOnUi());
    EXPECT_FLOAT_EQ(Cam().targetPos.y, Cam().defaultPos.y);
    // The same drag from the scene scrolls.
    Drag(Empty(), Empty() - glm::vec2(0.0f, SCREEN.y * 0.3f));
    EXPECT_GT(Cam().targetPos.y, Cam().defaultPos.y + 1.0f);
}

TEST_F(CameraTest, ChangingFactorySnapsBackToTheGroundView) {
    StartWith({{1, 1}, {2, 1}, {3, 1}, {11, 1}});
    Drag(Empty(), Empty() - glm::vec2(0.0f, SCREEN.y * 0.3f));
    Play(1.0f);
    ASSERT_GT(CameraY(), Cam().defaultPos.y + 3.0f);
    Send::SendMsg(SendType::NextFactory);
    EXPECT_EQ(Cam().m_camera->GetTransform()->Position(), Cam().defaultPos) << "at once, not smoothed";
    EXPECT_EQ(Cam().targetPos, Cam().defaultPos);
    EXPECT_NEAR(Cam().highest - Cam().defaultPos.y, 2.4f, 1e-4f) << "the new factory has one floor";
}

TEST_F(CameraTest, IsClosestTellsWhenTheCameraIsBelowTheTopAndTheNewFloorButtonGlidesUp) {
    BusRecorder bus{SendType::CameraClosetChange};
    StartWith({{1, 1}, {2, 1}, {3, 1}});
    EXPECT_TRUE(Cam().IsClosest()) << "7.2 below the top";
    Send::SendMsg(SendType::CameraToLastLockFloor);
    PlayFrame(1.0f / 60.0f);
    EXPECT_FALSE(Cam().IsClosest());
    EXPECT_EQ(bus.Count(SendType::CameraClosetChange), 1u);
    Play(1.5f);
    EXPECT_NEAR(CameraY(), Cam().highest, 0.01f);
    EXPECT_EQ(bus.Count(SendType::CameraClosetChange), 1u) << "sent on a change only";
    // One floor below the top: away from it again (more than 0.8 floor).
    Drag(Empty(), Empty() + glm::vec2(0.0f, SCREEN.y * 0.16f));
    EXPECT_TRUE(Cam().IsClosest());
    EXPECT_EQ(bus.Count(SendType::CameraClosetChange), 2u);
}

TEST_F(CameraTest, WhileThePortalShowsTheCameraIsOffAndDoesNotScroll) {
    StartWith({{1, 1}, {2, 1}, {3, 1}});
    Send::SendMsg(SendType::ShowPortal);
    EXPECT_FALSE(Cam().m_camera->Enabled());
    Drag(Empty(), Empty() - glm::vec2(0.0f, SCREEN.y * 0.3f));
    EXPECT_FLOAT_EQ(Cam().targetPos.y, Cam().defaultPos.y);
    Send::SendMsg(SendType::HidePortal);
    EXPECT_TRUE(Cam().m_camera->Enabled());
}
