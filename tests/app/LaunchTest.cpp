// Start-up order, the per-frame driver, focus and quit.
#include "app/Launch.h"
#include "app/BattleMgr.h"
#include "app/GameApp.h"
#include "app/GameStateMgr.h"
#include "framework/CoDelegator.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "framework/WindowHooks.h"
#include "host/AppDriver.h"
#include "host/Log.h"
#include "host/MemoryStore.h"
#include "host/Platform.h"
#include "host/Services.h"
#include "host/WallClock.h"
#include "host/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Drives a GameApp by hand, frame by frame, and checks what start-up, focus changes and quitting
// leave behind in the managers, the log and the save store. Window openings, group closings and
// SaveGame broadcasts go into one list here, so their order relative to each other can be
// compared. A recorder has to exist before Start, or the loading window's events are missed;
// declared ahead of the app, it is also destroyed after it. The managers are reached through
// shared instances, not through the app object.
struct Recorder {
    std::vector<std::string> events;
    Recorder() {
        WindowHooks::Install([this](std::string_view w) { events.push_back("open " + std::string(w)); },
                             [this](int g) { events.push_back("close " + std::to_string(g)); });
        Send::RegisterMsg(SendType::SaveGame, BroadcastCallBack(this, 1, [this](const MsgArgs &) {
                              events.push_back("SaveGame");
                          }));
    }
    ~Recorder() { WindowHooks::Uninstall(); }
    int Count(const std::string &e) const {
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }
};

// Most tests step three frames to reach Main: the first still ticks the clock alone, and the
// second already runs the full set of managers.
void RunFrames(GameApp &app, int n) {
    for (int i = 0; i < n; ++i) {
        host::StepFrame(app, 0.016f);
    }
}

} // namespace

TEST(Launch, StartupLogsVersionLinesThenLoadsTables) {
    host::LogCapture log;
    GameApp app;
    app.Start();
    RunFrames(app, 3);
    std::vector<std::string> want = {" Launch Awake Begin......", " ZqFrameWork Version:0.1.5",
                                     " Factory Version:1.1.3", "RefDataMgr Init Start!!!",
                                     "RefDataMgr Init End!!!"};
    // next is the position of the line still awaited. Other lines may come between, but order
    // counts: if the End line came before the Start line, next would wait at 3, move to 4 on
    // Start, and the test would fail naming End.
    size_t next = 0;
    for (const auto &line : log.Lines()) {
        if (next < want.size() && line.level == host::LogLevel::Info && line.text == want[next]) {
            ++next;
        }
    }
    EXPECT_EQ(next, want.size()) << "missing or out of order: " << (next < want.size() ? want[next] : "");
    EXPECT_TRUE(host::Services::Get().Device().KeepScreenOn());
}

TEST(Launch, InitLogicRunsEveryManagerInOrderThenEntersMain) {
    Recorder rec;
    GameApp app;
    app.Start();
    RunFrames(app, 3);
    // SettingsMgr.Init is expected twice, as the first and the twelfth step. The whole list is
    // compared, so a step added, dropped or moved in start-up needs the same change here.
    std::vector<std::string> want = {
        "SettingsMgr.Init", "ObjectPool.Init",     "BattleMgr.Init",     "CurrencyMgr.Init",
        "MissionMgr.Init",  "CEOMgr.Init",         "UpgradeMgr.Init",    "AchievementMgr.Init",
        "BoostMgr.Init",    "ShopMgr.Init",        "SpinMgr.Init",       "SettingsMgr.Init",
        "OfflineMgr.Init",  "FactoryMgr.Init",     "RateMgr.Init",       "TimeMgr.Init",
        "TipMgr.Init",      "FactoryViewMgr.Init", "CameraViewMgr.Init", "GameStateMgr.SwitchState(Main)"};
    EXPECT_EQ(Launch::Instance().InitSteps(), want);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    EXPECT_EQ(GameStateMgr::Instance().preState, GameState::Loading);
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);
    // Loading window first; on Main every group closes, then the main window opens before the top bar.
    std::vector<std::string> windows = {
        "close 0", "close 1", "close 2", "close 3", "close 4",         "open LoadingWindow", "close 0",
        "close 1", "close 2", "close 3", "close 4", "open MainWindow", "open TopDataWindow"};
    // The recorder also notes SaveGame, so equality here shows as well that start-up broadcasts no
    // save.
    EXPECT_EQ(rec.events, windows);
}

TEST(Launch, MainOpensItsWindowsBeforeTheSimulationStarts) {
    std::vector<std::string> seen;
    // The battle state is read inside the hook, at the moment each window opens. Read after the
    // frames it would be Game for all three, and the order would be lost.
    WindowHooks::Install(
        [&](std::string_view w) {
            seen.push_back(std::string(w) +
                           (BattleMgr::Instance().state == BattleState::Game ? " game" : " wait"));
        },
        [](int) {});
    GameApp app;
    app.Start();
    RunFrames(app, 3);
    // The hooks refer to the local list, so they are removed before it goes out of scope.
    WindowHooks::Uninstall();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"LoadingWindow wait", "MainWindow wait", "TopDataWindow wait"}));
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);
}

TEST(Launch, OnlyTheClockTicksUntilMain) {
    GameApp app;
    app.Start();
    host::StepFrame(app, 0.016f); // the load routine finishes after this frame's updates
    // Copying into strings lets the names be compared with a plain vector, whatever container
    // FrameSteps uses.
    auto steps = [] {
        const auto &names = Launch::Instance().FrameSteps();
        return std::vector<std::string>(names.begin(), names.end());
    };
    EXPECT_EQ(steps(), std::vector<std::string>{"TimeMgr.Update"});
    host::StepFrame(app, 0.016f);
    std::vector<std::string> got = steps();
    std::vector<std::string> want = {"TimeMgr.Update", "FactoryMgr.Update",     "BoostMgr.Update",
                                     "TipMgr.Update",  "FactoryViewMgr.Update", "CameraViewMgr.Update"};
    // The list covers one frame only: if it grew from frame to frame, TimeMgr.Update would stand
    // at the front twice.
    EXPECT_EQ(got, want);
}

TEST(Launch, CarriesTheRoutineAndSoundComponents) {
    GameApp app;
    app.Start();
    host::GameObject *self = Launch::Instance().GetGameObject();
    EXPECT_EQ(self->Name(), "Launch");
    // Pointers are compared, so the components must sit on the very same object, not on another
    // one with an equal name.
    EXPECT_EQ(CoDelegator::Instance().GetGameObject(), self);
    EXPECT_EQ(SoundMgr::Instance().GetGameObject(), self);
    EXPECT_EQ(host::Scene::Main().GetRoot(0), self); // first root: it gets the first frame call
}

TEST(Launch, ARoutineStartedBeforeLaunchDoesNotCostTheStartUp) {
    // CoDelegator already has its own object: Launch must not add a duplicate,
    // whose destruction would take the start-up object with it.
    CoDelegator::Coroutine([]() -> host::Routine { co_return; }());
    host::LogCapture log;
    GameApp app;
    app.Start();
    RunFrames(app, 3);
    // A check for absent text would also pass if the message were reworded, so the object and the
    // state reached are checked too.
    EXPECT_FALSE(log.Contains("has instance destory"));
    EXPECT_FALSE(Launch::Instance().GetGameObject()->IsDestroyed());
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
}

TEST(Launch, FocusLossSavesEachTimeRegainDoesNot) {
    Recorder rec;
    GameApp app;
    app.Start();
    RunFrames(app, 3);
    // Dropping the start-up events makes the counts below start from zero: two losses give 2, the
    // regain leaves it at 2, and quitting makes it 3.
    rec.events.clear();
    app.FocusChanged(false);
    app.FocusChanged(false);
    EXPECT_EQ(rec.Count("SaveGame"), 2);
    app.FocusChanged(true);
    EXPECT_EQ(rec.Count("SaveGame"), 2);
    app.Quit();
    EXPECT_EQ(rec.Count("SaveGame"), 3);
}

TEST(Launch, RepeatedFocusLossKeepsTheLaterMomentAndQuitComputesNothing) {
    auto owned = std::make_unique<host::FakeWallClock>(1'700'000'000.0);
    // The plain pointer is taken before ownership moves to Services, so the test can still advance
    // the clock that the game reads.
    host::FakeWallClock *clock = owned.get();
    host::Services::Get().SetClock(std::move(owned));
    Recorder rec;
    std::vector<int64_t> gains;
    Send::RegisterMsg(SendType::OfflineTimeGain, BroadcastCallBack(&gains, 1, [&gains](const MsgArgs &a) {
                          gains.push_back(a[0].AsInt64());
                      }));
    GameApp app;
    app.Start();
    RunFrames(app, 3);
    ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    // Start-up may have reported a gain of its own; only those caused by the focus changes below
    // are of interest.
    gains.clear();

    clock->Advance(100);
    app.FocusChanged(false);
    clock->Advance(200);
    app.FocusChanged(false);
    // The second loss overwrites the first: 1700000000 + 100 + 200 = 1700000300. No gain is sent
    // yet, since that waits for the regain.
    EXPECT_EQ(LocalSave::GetString("OfflineDate", ""), "1700000300");
    EXPECT_TRUE(gains.empty());

    clock->Advance(50);
    app.FocusChanged(true);
    // The regain comes at 1700000350, so counting from the later loss gives 50; counting from the
    // first, at 1700000100, would give 250.
    EXPECT_EQ(gains, std::vector<int64_t>{50}); // away since the later loss

    clock->Advance(10);
    app.Quit();
    EXPECT_EQ(gains.size(), 1u);
    // Quitting 10 s after the regain stores 1700000360 but adds no second gain.
    EXPECT_EQ(LocalSave::GetString("OfflineDate", ""), "1700000360");
    // Two losses and the quit, one save each.
    EXPECT_EQ(rec.Count("SaveGame"), 3);
}

TEST(Launch, AFailingSaveListenerStillEndsTheSaveBatch) {
    // An open batch would leave every later write of the run uncommitted.
    struct CountingStore : host::KeyValueStore {
        host::MemoryStore values;
        // The counter lives in the test, because the store itself is handed over to Services and
        // only the number is needed afterwards.
        int *depth;
        explicit CountingStore(int *d) : depth(d) {}
        std::optional<int> FindInt(std::string_view k) const override { return values.FindInt(k); }
        std::optional<float> FindFloat(std::string_view k) const override { return values.FindFloat(k); }
        std::optional<std::string> FindString(std::string_view k) const override {
            return values.FindString(k);
        }
        bool HasKey(std::string_view k) const override { return values.HasKey(k); }
        void SetInt(std::string_view k, int v) override { values.SetInt(k, v); }
        void SetFloat(std::string_view k, float v) override { values.SetFloat(k, v); }
        void SetString(std::string_view k, std::string_view v) override { values.SetString(k, v); }
        void DeleteKey(std::string_view k) override { values.DeleteKey(k); }
        // Begin adds one and End takes one away, so 1 means inside a single batch and 0 means
        // balanced. A missing End would leave 1, and an extra one would give -1.
        void BeginBatch() override { ++*depth; }
        void EndBatch() override { --*depth; }
    };
    int depth = 0;
    host::Services::Get().SetStore(std::make_unique<CountingStore>(&depth));
    GameApp app;
    app.Start();
    RunFrames(app, 3);
    int owner = 0;
    // Kept in a named variable because the same callback is needed again to unregister it.
    BroadcastCallBack failing(&owner, 1, [&depth](const MsgArgs &) {
        EXPECT_EQ(depth, 1); // the listeners write inside the batch
        throw std::runtime_error("disk full");
    });
    Send::RegisterMsg(SendType::SaveGame, failing);
    // The exception passes through the broadcast up to the caller, so the batch has to be closed
    // while the stack unwinds; the depth check after it would otherwise see 1.
    EXPECT_THROW(app.FocusChanged(false), std::runtime_error); // nothing is caught on the bus
    EXPECT_EQ(depth, 0);
    // Quitting saves too, so it is held to the same rule, starting from the balanced depth left by
    // the focus loss.
    EXPECT_THROW(app.Quit(), std::runtime_error);
    EXPECT_EQ(depth, 0);
    // The callback refers to the local depth, so it must leave the bus before the test returns.
    Send::UnregisterMsg(SendType::SaveGame, failing);
}

TEST(Launch, HeadlessDriverRunsTheFramesAndQuitsOnce) {
    Recorder rec;
    GameApp app;
    host::HeadlessDriver driver;
    host::DriverOptions options;
    options.frames = 5;
    options.fixedDt = 0.016f;
    // Neither Start nor Quit is called here: Run does both around its five frames, which are
    // enough to reach Main. A single SaveGame then shows that it quits once.
    EXPECT_EQ(driver.Run(app, options), 0);
    EXPECT_EQ(rec.Count("SaveGame"), 1);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
}
