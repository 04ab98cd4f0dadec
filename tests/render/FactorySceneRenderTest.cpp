// The factory screen drawn by the real renderer offscreen: the sky backdrop
// behind the building, and the portal seen through its own camera while the
// main camera is off.
#include "scene/SceneViewFixture.h"

#include "host/gl/GlRenderer.h"
#include "host/gl/OffscreenWindow.h"
#include "host/render/Camera.h"
#include "host/scene/Transform.h"

#include <array>
#include <cstdlib>

namespace {

constexpr int W = 270, H = 480;

// Each colour channel is compared on its own; alpha is ignored.
bool Near(const std::array<int, 4> &p, int r, int g, int b, int tolerance) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
           std::abs(p[2] - b) <= tolerance;
}

class FactoryRenderTest : public scenetest::SceneViewTest {
protected:
    void SetUp() override {
        SceneViewTest::SetUp();
        // The UI gets the same size as the window, so its layout and the pixels read back agree.
        host::UiSystem::Main().SetScreenSize({W, H});
        ASSERT_TRUE(m_window.Open(W, H));
        // The renderer attaches to the window's handle, so the window has to be open first.
        ASSERT_TRUE(m_renderer.Attach(m_window.Handle()));
        m_renderer.SetScene(&host::Scene::Main());
    }
    void TearDown() override {
        if (const char *dir = std::getenv("STACKYARD_RENDER_SHOTS")) {
            // The picture is saved only when the variable is set, and before Detach, while the
            // renderer still has its window.
            m_renderer.SavePng(std::string(dir) + "/FactoryRenderTest." +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
        }
        // The reverse of the set-up: the renderer lets go of the window before the window closes.
        m_renderer.Detach();
        m_window.Close();
        SceneViewTest::TearDown();
    }
    std::array<int, 4> Pixel(int x, int y) {
        unsigned char p[4] = {};
        // A failed read is reported here, and the zeroed array then gives black instead of random
        // values.
        EXPECT_TRUE(m_renderer.ReadPixel(x, y, p));
        return {p[0], p[1], p[2], p[3]};
    }
    // The pixel (y from the top) where a world point is seen by a camera.
    static glm::ivec2 Seen(const host::Camera &cam, const glm::vec3 &world) {
        glm::vec3 s = cam.WorldToScreenPoint(world, {W, H});
        return {static_cast<int>(s.x), H - 1 - static_cast<int>(s.y)};
    }

    // Declared before the renderer, so it is destroyed after it.
    host::OffscreenWindow m_window;
    host::GlRenderer m_renderer;
};

} // namespace

TEST_F(FactoryRenderTest, TheSkyBackdropFillsTheViewBehindTheBuilding) {
    StartWith({{1, 1}, {2, 1}, {3, 1}});
    Play(0.5f);
    m_renderer.Draw(W, H);
    host::Camera *cam = CameraViewMgr::Instance().m_camera;
    std::array<int, 4> top = Pixel(3, 3), field = Pixel(W / 2, H - 3);
    // The tests compare channels with each other, so the shade of the sky may change as long as
    // blue clearly leads red.
    EXPECT_TRUE(top[2] > top[0] + 60 && top[2] > 200) << top[0] << " " << top[1] << " " << top[2] << ": sky";
    EXPECT_TRUE(field[1] > field[0] + 30 && field[1] > field[2])
        << field[0] << " " << field[1] << " " << field[2]
        << ": fields under the horizon, in front of the ground";
    // Without the backdrop the same corner is the camera's clear colour.
    host::GameObject *sky = cam->GetGameObject()->Find("Sky");
    ASSERT_NE(sky, nullptr);
    sky->SetActive(false);
    // Switching the object off changes nothing in the picture until the next draw.
    m_renderer.Draw(W, H);
    glm::vec4 clear = cam->backgroundColor * 255.0f;
    EXPECT_TRUE(Near(Pixel(W / 2, H - 3), int(clear.r), int(clear.g), int(clear.b), 4));
    // The colour read earlier at this spot must differ from the clear colour, which shows that the
    // backdrop, and not an empty view, was there.
    EXPECT_FALSE(Near(field, int(clear.r), int(clear.g), int(clear.b), 20));
    sky->SetActive(true);
    // Pixels are read from the last frame drawn, so the backdrop has to be back in the picture
    // before the wall is compared with it.
    m_renderer.Draw(W, H);
    // A point 1.2 units above the first floor's position, projected to the pixel where the main
    // camera sees it.
    glm::ivec2 wall = Seen(*cam, ViewOf(1)->Trans->Position() + glm::vec3(0.0f, 1.2f, 0.0f));
    // The wide tolerance also rules out shades near this blue, not just the exact colour.
    EXPECT_FALSE(Near(Pixel(wall.x, wall.y), 63, 169, 240, 40)) << "the first floor stands in front";
}

TEST_F(FactoryRenderTest, ThePortalIsSeenThroughItsOwnCameraWhileTheMainCameraIsOff) {
    StartWith({{1, 1}});
    Play(0.2f);
    Send::SendMsg(SendType::ShowPortal);
    // Time has to pass after the message for the portal to be shown and the cameras to change
    // over.
    Play(0.2f);
    // With the main camera still on, the checks that follow would say nothing about the portal's
    // own.
    ASSERT_FALSE(CameraViewMgr::Instance().m_camera->Enabled());
    host::GameObject *portal = FactoryViewMgr::Instance().GetPortal(
        "Portal_" + std::to_string(FactoryMgr::Instance().GetPortalID()));
    ASSERT_NE(portal, nullptr);
    host::Camera *own = portal->GetComponentInChildren<host::Camera>();
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(host::Camera::Main(), own) << "hit-testing and drawing go through the portal's camera";
    m_renderer.Draw(W, H);
    // Inside the ring, beside the white core.
    glm::ivec2 swirl =
        Seen(*own, portal->Find("Swirl")->GetTransform().Position() + glm::vec3(0.5f, 0.0f, 0.0f));
    // The projected point can fall outside the picture, and reading there would not test the
    // swirl.
    ASSERT_GE(swirl.x, 0);
    ASSERT_LT(swirl.x, W);
    std::array<int, 4> p = Pixel(swirl.x, swirl.y);
    // Violet means green is the weakest channel. A white pixel of the core has nearly equal
    // channels and would fail.
    EXPECT_TRUE(p[2] > p[1] + 40 && p[0] > p[1])
        << p[0] << " " << p[1] << " " << p[2] << ": the violet swirl";
}
