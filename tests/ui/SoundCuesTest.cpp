// The game's sounds: what each event plays, that one frame plays its most
// important cue only, that the clink of earned cash is spaced out, that the
// switches govern music and effects, and that every clip ships.
#include "ui/SoundCues.h"
#include "UiFrame.h"
#include "app/GameTypes.h"
#include "framework/LocalAssetMgr.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/SettingsMgr.h"
#include "framework/SoundMgr.h"
#include "host/AudioDevice.h"
#include "host/Log.h"
#include "host/MemoryStore.h"
#include "host/Services.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Pointer.h"
#include "host/ui/UiSystem.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowMgr.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/SettingWindow.h"

#include <gtest/gtest.h>

namespace {

// Replaces the audio device with one that writes each call down as text, so a test can compare
// exactly what was played and in which order. Messages sent through Send and taps sent through the
// pointer reach the SoundCues component, which settles on a clip as frames are stepped; SoundMgr
// then passes it to the device if the switches allow. The tests therefore clear the list, cause
// something, step frames and compare the whole list, so an unexpected extra sound fails as well.
struct RecordingAudio : host::AudioDevice {
    // Not owned: it points at the fixture's list, which stays readable after the device has been
    // handed over to Services.
    std::vector<std::string> *calls;
    explicit RecordingAudio(std::vector<std::string> *c) : calls(c) {}
    // Keeps what follows the last slash. Without a slash rfind gives npos, and npos + 1 wraps to
    // 0, so the whole name is kept.
    static std::string Name(const std::string &file) { return file.substr(file.rfind('/') + 1); }
    bool PlayMusic(const std::string &file, bool loop) override {
        calls->push_back("music " + Name(file) + (loop ? " loop" : ""));
        return true;
    }
    void StopMusic() override { calls->push_back("stop music"); }
    bool PlayEffect(const std::string &file) override {
        calls->push_back("effect " + Name(file));
        return true;
    }
};

class SoundCuesTest : public ::testing::Test {
protected:
    // The store must be set before the settings are read from it, and the recording device before
    // the frame in which SoundMgr starts.
    void SetUp() override {
        host::Services::Get().SetStore(std::make_unique<host::MemoryStore>());
        host::Services::Get().SetAudio(std::make_unique<RecordingAudio>(&calls));
        RegisterGameTypes();
        SettingsMgr::Instance().Init();
        host::Scene::Main().Create("Launch")->AddComponent<SoundMgr>();
        ASSERT_NE(UIRootTwoD::Create(), nullptr);
        UIRootTwoD::Instance()->GetGameObject()->AddComponent<SoundCues>();
        StepUiFrame(); // the players are made when SoundMgr starts
        ASSERT_NE(SoundMgr::Instance().soundSource, nullptr);
    }
    // Taps a widget by its path under a window, as a player's finger would.
    static void Tap(host::GameObject *window, const char *path) {
        // A failed ASSERT leaves only this helper, not the calling test. The single frame at the
        // end handles the tap and also plays its cue, so callers can compare the list right away.
        host::GameObject *target = window->Find(path);
        ASSERT_NE(target, nullptr) << path;
        glm::vec2 point;
        ASSERT_TRUE(host::UiSystem::Main().ScreenPointOf(target, point)) << path;
        host::Pointer::Main().Tap(point);
        StepUiFrame();
    }
    // Grows through the whole test, set-up included, until a test clears it.
    std::vector<std::string> calls;
};

} // namespace

TEST_F(SoundCuesTest, EachEventPlaysItsClipAndOneFramePlaysOnlyTheMostImportant) {
    // Messages in one row go out before the next frame, so they compete and a single clip is
    // expected.
    struct Case {
        std::vector<SendType> sent;
        const char *played;
    } cases[] = {
        {{SendType::FactoryCoinCollect}, "effect collect.wav"},
        {{SendType::FloorUpgrade}, "effect upgrade.wav"},
        {{SendType::FloorUpgrade, SendType::UnlockFloorSuccess}, "effect build.wav"}, // a new floor
        {{SendType::FloorEarnCoin}, "effect coin.wav"},
        {{SendType::FloorEarnCoin, SendType::ShowFlyCoin}, "effect reward.wav"},
    };
    for (const Case &c : cases) {
        calls.clear();
        // The list is cleared first, so a cue left over from the previous case and played during
        // these frames would fail this one.
        StepUiFrames(30); // past the clink's spacing
        for (SendType type : c.sent) {
            Send::SendMsg(type);
        }
        StepUiFrame();
        // The second frame would expose a lesser cue that was merely put off instead of dropped.
        StepUiFrame();
        EXPECT_EQ(calls, std::vector<std::string>{c.played}) << c.played;
    }
}

TEST_F(SoundCuesTest, ATapPlaysTheTapUnlessItsClickDidSomethingLouder) {
    WindowMgr::Instance().OpenWindow<SettingWindow>();
    StepUiFrames(60);
    host::GameObject *window = SettingWindow::Instance()->GetGameObject();
    calls.clear();
    Tap(window, "Root/BG/Vibrate/btnVibrate");
    EXPECT_EQ(calls, std::vector<std::string>{"effect tap.wav"});

    // A button whose click collects: the collect wins the frame.
    host::Button *vibrate = window->Find("Root/BG/Vibrate/btnVibrate")->GetComponent<host::Button>();
    // Added beside the window's own listener, so the same click still flips the switch and now
    // also sends the collect message within the frame of the tap.
    vibrate->onClick.AddListener([] { Send::SendMsg(SendType::FactoryCoinCollect); });
    calls.clear();
    Tap(window, "Root/BG/Vibrate/btnVibrate");
    EXPECT_EQ(calls, std::vector<std::string>{"effect collect.wav"});
}

TEST_F(SoundCuesTest, EarnedCashClinksAtMostOnceInItsSpacing) {
    // Lets any earlier clink's spacing run out, so the first message can sound at once.
    StepUiFrames(30);
    calls.clear();
    const int frames = 60; // one second at 60 fps, cash earned every frame
    for (int i = 0; i < frames; ++i) {
        Send::SendMsg(SendType::FloorEarnCoin);
        StepUiFrame();
    }
    const auto clinks = std::count(calls.begin(), calls.end(), "effect coin.wav");
    // The lower bound lets each clink come up to two frames late; the upper one adds the clink at
    // the very start. With a spacing of 0.25 s, for instance, that is 1 / 0.283 = 3.5, cut to 3,
    // and 4 + 1 = 5.
    EXPECT_GE(clinks, static_cast<long>(1.0f / (SoundCues::COIN_SPACING + 2.0f / 60)));
    EXPECT_LE(clinks, static_cast<long>(1.0f / SoundCues::COIN_SPACING) + 1);
    // Nothing but clinks may be in the list.
    EXPECT_EQ(clinks, static_cast<long>(calls.size()));
}

TEST_F(SoundCuesTest, TheSwitchesGovernEffectsAndMusicByTap) {
    EXPECT_TRUE(SettingsMgr::Instance().OpenSound()); // effects on, music off on a fresh install
    EXPECT_FALSE(SettingsMgr::Instance().OpenMusic());
    // With music off the request never reaches the device, yet the switch tapped below starts this
    // very clip without a new request.
    SoundMgr::Instance().PlayMusic(MainWindow::MAIN_MUSIC);
    EXPECT_TRUE(calls.empty());

    WindowMgr::Instance().OpenWindow<SettingWindow>();
    StepUiFrames(60);
    host::GameObject *window = SettingWindow::Instance()->GetGameObject();
    Tap(window, "Root/BG/Music/btnMusic");
    // The list was not cleared, so opening the window must have been silent too. The click turns
    // music on first, and the tap's cue follows later in the same frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"music music_main.wav loop", "effect tap.wav"}));
    EXPECT_EQ(LocalSave::GetInt(SettingsMgr::MUSIC_KEY, -1), 1);

    calls.clear();
    Tap(window, "Root/BG/Sound/btnSound");
    // The tap that turns effects off is silent itself, because its cue is played after the click
    // has changed the setting.
    EXPECT_EQ(LocalSave::GetInt(SettingsMgr::SOUND_KEY, -1), 0);
    EXPECT_TRUE(window->Find("Root/BG/Sound/btnSound/Off")->ActiveSelf());
    Send::SendMsg(SendType::FactoryCoinCollect);
    StepUiFrame();
    EXPECT_TRUE(calls.empty()) << "effects off: no tap, no collect";

    Tap(window, "Root/BG/Music/btnMusic");
    // Music still obeys its switch with effects off, and no tap sound joins it.
    EXPECT_EQ(calls, std::vector<std::string>{"stop music"});
    EXPECT_EQ(LocalSave::GetInt(SettingsMgr::VIRATE_KEY, -1), -1) << "the other switches untouched";
}

TEST_F(SoundCuesTest, TheSoundSwitchIsOnWhenMissingAndReadBackWhenStored) {
    // Written straight to the store, past SettingsMgr, so only the Init that follows can bring the
    // value in.
    LocalSave::SetInt(SettingsMgr::SOUND_KEY, 0); // as a switch turned off before a restart
    SettingsMgr::Instance().Init();
    EXPECT_FALSE(SettingsMgr::Instance().OpenSound());
    // An empty store has no such key. Init must then replace the false still held from before with
    // the default, on.
    host::Services::Get().SetStore(std::make_unique<host::MemoryStore>());
    SettingsMgr::Instance().Init();
    EXPECT_TRUE(SettingsMgr::Instance().OpenSound());
}

TEST_F(SoundCuesTest, EveryClipShips) {
    // Has to exist before the loads so that their errors are counted. The cues below are listed by
    // hand, so a new one must be added here to be covered.
    host::LogCapture log;
    for (SoundCue cue : {SoundCue::Tap, SoundCue::Coin, SoundCue::Toast, SoundCue::Collect, SoundCue::Upgrade,
                         SoundCue::Build, SoundCue::Reward}) {
        EXPECT_NE(LocalAssetMgr::Instance().Load_Music(SoundCues::ClipName(cue)), nullptr)
            << SoundCues::ClipName(cue);
    }
    EXPECT_NE(LocalAssetMgr::Instance().Load_Music(MainWindow::MAIN_MUSIC), nullptr);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
}
