// The settings round trip a player makes: in the real game, a tap on the top
// bar's settings button opens the settings, a tap on the music switch turns
// music on, and a second process started over the same save finds it on.
#include "app/GameApp.h"
#include "app/GameStateMgr.h"
#include "framework/LocalSave.h"
#include "framework/SettingsMgr.h"
#include "framework/ToolMgr.h"
#include "host/AppDriver.h"
#include "host/MemoryStore.h"
#include "host/Services.h"
#include "host/scene/GameObject.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Transform.h"
#include "host/store/SqliteStore.h"
#include "host/ui/Button.h"
#include "host/ui/Pointer.h"
#include "host/ui/Text.h"
#include "host/ui/UiSystem.h"
#include "ui/WindowMgr.h"
#include "ui/windows/LoadingWindow.h"
#include "ui/windows/SettingWindow.h"
#include "ui/windows/TopDataWindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The second run reads the save folder from here; without it that test has nothing to check.
constexpr const char *SAVE_ENV = "STACKYARD_SETTINGS_SAVE";
constexpr const char *MUSIC_SWITCH = "Root/BG/Music/btnMusic";

void Frames(GameApp &app, int n) {
    for (int i = 0; i < n; ++i) {
        host::StepFrame(app, 1.0f / 60.0f);
    }
}

// Starts the game over the save in `dir` and plays until the main screen is up and settled.
void StartGame(GameApp &app, const fs::path &dir) {
    auto store = host::SqliteStore::Open((dir / "save.db").string());
    ASSERT_NE(store, nullptr);
    host::Services::Get().SetStore(std::move(store));
    app.Start();
    for (int i = 0; i < 600 && !WindowMgr::Instance().IsOpen(TopDataWindow::CLASS_NAME); ++i) {
        Frames(app, 1);
    }
    ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen(TopDataWindow::CLASS_NAME));
    Frames(app, 60); // open animations
}

// A press and release on the centre of the object, through the pointer the game reads.
void Tap(GameApp &app, const host::GameObject *target) {
    glm::vec3 corners[4];
    target->GetRectTransform()->GetWorldCorners(corners);
    const glm::vec2 at = host::UiSystem::Main().UiWorldToScreen((corners[0] + corners[2]) * 0.5f);
    host::Pointer::Main().Tap(at);
    Frames(app, 2);
}

// Runs this test binary again with only `test` and the save folder; its exit status and output.
int RunChild(const std::string &test, const fs::path &dir, std::string &output) {
    const fs::path self = fs::read_symlink("/proc/self/exe");
    const std::string cmd = std::string(SAVE_ENV) + "='" + dir.string() + "' '" + self.string() +
                            "' --gtest_filter=" + test + " 2>&1";
    FILE *pipe = popen(cmd.c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    char buf[4096];
    while (fgets(buf, sizeof buf, pipe) != nullptr) {
        output += buf;
    }
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(SettingsRestart, TapSettingsToggleMusicAndARestartFindsItOn) {
    const fs::path dir = fs::temp_directory_path() / ("stackyard-settings-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        GameApp app;
        StartGame(app, dir);
        ASSERT_FALSE(SettingsMgr::Instance().OpenMusic()) << "music starts off on a fresh save";
        // The main state: the main screen, then the top bar, and nothing else open.
        EXPECT_EQ(WindowMgr::Instance().OpenList(),
                  (std::vector<std::string>{"MainWindow", "TopDataWindow"}));
        EXPECT_FALSE(LoadingWindow::Instance()->GetGameObject()->ActiveSelf());

        TopDataWindow *top = TopDataWindow::Instance();
        const std::string zero = ToolMgr::Instance().ACNum(0, false, 3);
        EXPECT_EQ(top->txtCurrency->GetText(), zero);
        EXPECT_EQ(top->txtDiamond->GetText(), zero);
        EXPECT_EQ(top->txtIncome->GetText(), zero + "/s");
        ASSERT_NE(top->btnSetting, nullptr);
        Tap(app, top->btnSetting->GetGameObject());
        Frames(app, 60);
        ASSERT_TRUE(WindowMgr::Instance().IsOpen(SettingWindow::CLASS_NAME)) << "the tap opened the settings";

        host::GameObject *music = SettingWindow::Instance()->GetGameObject()->Find(MUSIC_SWITCH);
        ASSERT_NE(music, nullptr);
        EXPECT_TRUE(music->Find("Off")->ActiveSelf());
        Tap(app, music);
        EXPECT_TRUE(SettingsMgr::Instance().OpenMusic());
        EXPECT_TRUE(music->Find("On")->ActiveSelf());
        EXPECT_FALSE(music->Find("Off")->ActiveSelf());
        app.Quit();
        // Close the save before the second process opens it.
        host::Services::Get().SetStore(std::make_unique<host::MemoryStore>());
    }

    std::string output;
    const int status = RunChild("SettingsRestart.SecondRunFindsMusicOn", dir, output);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
    EXPECT_EQ(output.find("[  SKIPPED ]"), std::string::npos) << output;
    fs::remove_all(dir);
}

// The second process of the test above (skipped when run on its own).
TEST(SettingsRestart, SecondRunFindsMusicOn) {
    const char *save = std::getenv(SAVE_ENV);
    if (save == nullptr) {
        GTEST_SKIP() << "run by TapSettingsToggleMusicAndARestartFindsItOn";
    }
    GameApp app;
    StartGame(app, save);
    EXPECT_TRUE(LocalSave::GetBool("OpenMusic", false));
    EXPECT_TRUE(SettingsMgr::Instance().OpenMusic());
    WindowMgr::Instance().OpenWindow<SettingWindow>();
    Frames(app, 60);
    host::GameObject *music = SettingWindow::Instance()->GetGameObject()->Find(MUSIC_SWITCH);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->Find("On")->ActiveSelf());
    EXPECT_FALSE(music->Find("Off")->ActiveSelf());
    app.Quit();
}
