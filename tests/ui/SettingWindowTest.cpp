// The settings window on its shipped template: each switch flips and stores
// its own setting once per click, and shows the stored state whenever the
// window opens, however often it has been opened before.
#include "ui/windows/SettingWindow.h"
#include "UiFrame.h"
#include "app/GameTypes.h"
#include "framework/LocalSave.h"
#include "framework/SettingsMgr.h"
#include "host/GameTime.h"
#include "host/MemoryStore.h"
#include "host/Routine.h"
#include "host/Services.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Pointer.h"
#include "host/ui/UiSystem.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowMgr.h"

#include <gtest/gtest.h>

namespace {

// Drives the settings window through clicks and reads the outcome in three places: the live value
// in SettingsMgr, the stored value in LocalSave, and the On and Off children of each switch. The
// fixture gives each test an empty in-memory save, loads the settings from it, and looks up the
// two switches before the window is first opened. Opening and closing run frames afterwards, so
// that animations are over before anything is read. Clicks go straight to the Button; only the
// last test goes through the pointer, because there the hit position matters.
class SettingWindowTest : public ::testing::Test {
protected:
    // The store has to be replaced before SettingsMgr::Init, which reads the saved switches from
    // it; the other way round, values from an earlier test's save could leak in.
    void SetUp() override {
        host::Services::Get().SetStore(std::make_unique<host::MemoryStore>());
        RegisterGameTypes();
        ASSERT_NE(UIRootTwoD::Create(), nullptr);
        SettingsMgr::Instance().Init();
        ASSERT_NE(SettingWindow::Instance(), nullptr);
        host::GameObject *go = SettingWindow::Instance()->GetGameObject();
        music = go->Find("Root/BG/Music/btnMusic");
        vibrate = go->Find("Root/BG/Vibrate/btnVibrate");
        ASSERT_NE(music, nullptr);
        ASSERT_NE(vibrate, nullptr);
    }
    void Frames(int n) { StepUiFrames(n); }
    void Open() {
        WindowMgr::Instance().OpenWindow<SettingWindow>();
        Frames(60);
    }
    void Close() {
        WindowMgr::Instance().CloseWindow<SettingWindow>();
        Frames(60);
    }
    // Fails the test when both children are active or both are hidden, but still returns the On
    // child's state so the caller's own check runs too. The switch must have both children, since
    // neither lookup is checked for null.
    static bool ShowsOn(const host::GameObject *sw) {
        const bool on = sw->Find("On")->ActiveSelf();
        EXPECT_NE(on, sw->Find("Off")->ActiveSelf()) << "exactly one of On and Off";
        return on;
    }
    static void Click(host::GameObject *sw) { sw->GetComponent<host::Button>()->Click(); }

    host::GameObject *music = nullptr;
    host::GameObject *vibrate = nullptr;
};

} // namespace

TEST_F(SettingWindowTest, EachSwitchFlipsAndStoresOnlyItsOwnSetting) {
    Open();
    EXPECT_FALSE(ShowsOn(music));
    EXPECT_FALSE(ShowsOn(vibrate));
    Click(vibrate);
    EXPECT_TRUE(SettingsMgr::Instance().OpenVirate());
    // The default of -1 tells a missing key apart from a stored 0, which matters for the second
    // click below.
    EXPECT_EQ(LocalSave::GetInt("OpenVirate", -1), 1);
    EXPECT_TRUE(ShowsOn(vibrate));
    EXPECT_FALSE(SettingsMgr::Instance().OpenMusic());
    // A false value alone could be the default; the absent key shows that the vibrate click wrote
    // nothing for music.
    EXPECT_FALSE(LocalSave::HasKey("OpenMusic"));
    Click(vibrate);
    EXPECT_FALSE(SettingsMgr::Instance().OpenVirate());
    EXPECT_EQ(LocalSave::GetInt("OpenVirate", -1), 0);
    EXPECT_FALSE(ShowsOn(vibrate));
}

TEST_F(SettingWindowTest, ReopeningShowsTheStoredStateAndAClickStillFlipsOnce) {
    // Three rounds plus the later open make four opens. If each left a listener behind, one click
    // would flip music four times and leave it on, which the check after the click would catch.
    for (int i = 0; i < 3; ++i) {
        Open();
        Close();
    }
    SettingsMgr::Instance().SetOpenMusic(true); // changed while the window is closed
    // Fires the listeners directly on the closed window; one still acting would turn the value
    // just set from true to false.
    music->GetComponent<host::Button>()->onClick.Invoke();
    EXPECT_TRUE(SettingsMgr::Instance().OpenMusic()) << "a closed window's switch does nothing";
    Open();
    EXPECT_TRUE(ShowsOn(music));
    Click(music);
    EXPECT_FALSE(SettingsMgr::Instance().OpenMusic()) << "one flip per click after several opens";
    EXPECT_FALSE(ShowsOn(music));
}

TEST_F(SettingWindowTest, ItsCloseButtonClosesIt) {
    Open();
    host::GameObject *close = SettingWindow::Instance()->GetGameObject()->Find("Root/BG/btnClose");
    ASSERT_NE(close, nullptr);
    Click(close);
    // The window counts as closed as soon as it is clicked, while its object goes inactive only by
    // the end of the frames that follow.
    EXPECT_FALSE(WindowMgr::Instance().IsOpen(SettingWindow::CLASS_NAME));
    Frames(60);
    EXPECT_FALSE(SettingWindow::Instance()->GetGameObject()->ActiveSelf());
}

// Real taps: on the panel nothing happens, outside it the catcher closes the window.
TEST_F(SettingWindowTest, ATapOutsideThePanelClosesItATapOnThePanelDoesNot) {
    Open();
    // Screen y grows upwards, so 300 lies on the panel and 60 near the bottom edge. Two frames are
    // enough to handle a tap, and IsOpen is read because a closing animation may still be running.
    host::Pointer::Main().Tap({270, 300}); // the panel, below its switches
    Frames(2);
    EXPECT_TRUE(WindowMgr::Instance().IsOpen(SettingWindow::CLASS_NAME));
    host::Pointer::Main().Tap({270, 60}); // the bottom of the screen, outside the panel
    Frames(2);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen(SettingWindow::CLASS_NAME));
}
