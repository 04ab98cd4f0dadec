// The whole input path in the real game, headless: a tap on the top bar's
// settings button goes pointer -> hit-test -> button -> window manager.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "common/SceneSearch.h"
#include "host/AppDriver.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/ui/Pointer.h"
#include "host/ui/UiSystem.h"
#include "ui/WindowMgr.h"

TEST(TapThroughTest, TappingTheSettingsButtonOpensTheSettingsWindow) {
    GameApp app;
    app.Start();
    for (int i = 0; i < 600 && !WindowMgr::Instance().IsOpen("TopDataWindow"); ++i) {
        host::StepFrame(app, 0.016f);
    }
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("TopDataWindow"));
    for (int i = 0; i < 60; ++i) { // past any open animation
        host::StepFrame(app, 0.016f);
    }
    host::GameObject *win = testkit::FindInScene("Win_TopDataWindow");
    ASSERT_NE(win, nullptr);
    host::GameObject *button = win->Find("Root/up/btnSetting");
    ASSERT_NE(button, nullptr);
    glm::vec2 at;
    ASSERT_TRUE(host::UiSystem::Main().ScreenPointOf(button, at));
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("SettingWindow"));
    host::Pointer::Main().Tap(at);
    for (int i = 0; i < 30; ++i) {
        host::StepFrame(app, 0.016f);
    }
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("SettingWindow"));
    EXPECT_TRUE(host::UiSystem::Main().PressStartedOnUi());
}
