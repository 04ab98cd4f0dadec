// The windowed game on SDL's offscreen video driver: a resize of the window (a drag of its
// edge, a rotation) reaches the game through the driver, and the camera and the layout fit
// the new shape from the next frames on.
#include "app/GameApp.h"
#include "framework/CoDelegator.h"
#include "host/Routine.h"
#include "host/render/Camera.h"
#include "host/scene/Transform.h"
#include "host/sdl/SdlDriver.h"
#include "host/ui/UiSystem.h"
#include "scene/CameraViewMgr.h"
#include "ui/WindowMgr.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct Seen {
    bool mainShown = false;
    glm::vec2 screen{0.0f};
    float fov = 0.0f;
    glm::vec3 camera{0.0f};
    glm::vec3 ground{0.0f};
};

host::Routine ResizeThenClose(host::SdlDriver &driver, Seen &seen) {
    for (int i = 0; i < 600 && !WindowMgr::Instance().IsOpen("MainWindow"); ++i) {
        co_await host::NextFrame();
    }
    seen.mainShown = WindowMgr::Instance().IsOpen("MainWindow");
    driver.ResizeWindow(1080, 2400);
    for (int i = 0; i < 10; ++i) {
        co_await host::NextFrame();
    }
    const CameraViewMgr &cam = CameraViewMgr::Instance();
    seen.screen = host::UiSystem::Main().ScreenSize();
    seen.fov = cam.m_camera->fieldOfView;
    seen.camera = cam.m_camera->GetTransform()->Position();
    seen.ground = cam.defaultPos;
    driver.PostQuit();
}

} // namespace

TEST(WindowedGame, AWindowResizeRefitsTheCameraToTheNewShape) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GameApp app;
    host::SdlDriver driver;
    Seen seen;
    CoDelegator::Coroutine(ResizeThenClose(driver, seen));
    host::DriverOptions options;
    options.fixedDt = 0.016f; // no frame limit: the routine ends the run
    ASSERT_EQ(driver.Run(app, options), 0);
    ASSERT_TRUE(seen.mainShown);
    EXPECT_EQ(seen.screen, glm::vec2(1080.0f, 2400.0f));
    EXPECT_FLOAT_EQ(seen.fov, CameraViewMgr::FieldOfViewFor(1080.0f / 2400.0f));
    const glm::vec3 fitted = CameraViewMgr::FitView(CameraViewMgr::GROUND_VIEW, seen.screen, {});
    EXPECT_FLOAT_EQ(seen.ground.z, fitted.z) << "the ground view stepped back for the tall shape";
    // A fresh save has no floor yet: the camera rests on the close view of the empty slot.
    EXPECT_FLOAT_EQ(seen.camera.z, CameraViewMgr::FitView(CameraViewMgr::START_VIEW, seen.screen, {}).z);
}
