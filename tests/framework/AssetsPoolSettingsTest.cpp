// Assets by short name, the object pool, the settings switches, the sound
// players and the scene shortcuts of Util.
#include "host/TemplateTestSupport.h"

#include "framework/LocalAssetMgr.h"
#include "framework/LocalSave.h"
#include "framework/ObjectPool.h"
#include "framework/SettingsMgr.h"
#include "framework/SoundMgr.h"
#include "framework/Util.h"
#include "host/AudioDevice.h"
#include "host/KeyValueStore.h"
#include "host/Log.h"
#include "host/Platform.h"
#include "host/Services.h"
#include "host/scene/AudioSource.h"
#include "host/scene/Scene.h"
#include "host/scene/Transform.h"

#include <gtest/gtest.h>

using namespace host;
using testsupport::TempAssets;

namespace {

// Compares each axis to within 1e-4, so rounding in transform arithmetic does not fail a test. The
// checks are EXPECT ones: all three axes are reported and the calling test carries on after a
// mismatch.
void ExpectNear(const glm::vec3 &a, const glm::vec3 &b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Services takes ownership of the platform, so the test keeps no handle to it. The pulses go
// through a pointer into a vector the test owns and reads afterwards, and that vector has to
// outlive the last pulse.
struct PulsePlatform : Platform {
    std::vector<int> *pulses;
    explicit PulsePlatform(std::vector<int> *p) : pulses(p) {}
    bool HapticPulse(int ms) override {
        pulses->push_back(ms);
        return true;
    }
};

// Works like PulsePlatform: the device is handed over to Services, and the calls, music and
// effects in one list, land in the test's own vector in the order they were made.
struct RecordingAudio : AudioDevice {
    std::vector<std::string> *calls;
    explicit RecordingAudio(std::vector<std::string> *c) : calls(c) {}
    bool PlayMusic(const std::string &file, bool loop) override {
        // Keeps the file name only, because the folder in front of it is a temporary one. A path
        // ending in /Sound/bgm.ogg played in a loop becomes "music bgm.ogg loop". With no slash,
        // rfind gives npos, npos + 1 wraps to 0, and the whole string is kept.
        calls->push_back("music " + file.substr(file.rfind('/') + 1) + (loop ? " loop" : ""));
        return true;
    }
    bool PlayEffect(const std::string &file) override {
        calls->push_back("effect " + file.substr(file.rfind('/') + 1));
        return true;
    }
};

} // namespace

// --- LocalAssetMgr

TEST(LocalAssetMgr, EachLoadUsesItsPathAndLogsItsExactFailure) {
    TempAssets assets;
    LocalAssetMgr &mgr = LocalAssetMgr::Instance();
    // Each load is stored as a closure because the same five calls run twice, once before their
    // files exist and once after. Every closure reduces its result to "not null", so loaders with
    // different return types fit one table.
    struct Case {
        std::function<bool()> load;
        const char *error;
    } cases[] = {
        {[&] { return mgr.Load_UI("OfflineWindow") != nullptr; },
         "Failed UIPrb_Local from ui/Win_OfflineWindow"},
        {[&] { return mgr.Load_Prefab("Floor/Floor_1") != nullptr; },
         "Failed Load_Prefab from Prefab/Floor/Floor_1"},
        {[&] { return mgr.Load_UIPrefab("WindowClose") != nullptr; },
         "Failed Load_UIPrefab from ui/Prefab/WindowClose"},
        {[&] { return mgr.Load_UISprite("UI", "coin_02a") != nullptr; },
         "Load_UISprite: sprite = Atlas/UI/coin_02a, failed!"},
        {[&] { return mgr.Load_Music("bgm") != nullptr; }, "Failed Load_Music from Sound/bgm"},
    };
    // A new LogCapture for each case makes the count of one error apply to that load alone.
    for (const Case &c : cases) {
        LogCapture log;
        EXPECT_FALSE(c.load());
        EXPECT_TRUE(log.Has(LogLevel::Error, c.error)) << c.error;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.error;
    }
    // The files carry extensions that the load calls leave out, and the window file also carries a
    // prefix: Load_UI("OfflineWindow") reads ui/Win_OfflineWindow.json, and Load_UISprite("UI",
    // "coin_02a") reads Atlas/UI/coin_02a.png.
    assets.Write("ui/Win_OfflineWindow.json", "{}");
    assets.Write("Prefab/Floor/Floor_1.json", "{}");
    assets.Write("ui/Prefab/WindowClose.json", "{}");
    assets.Write("Atlas/UI/coin_02a.png", "x");
    assets.Write("Sound/bgm.mp3", "x");
    // The same names now load and log nothing, which also shows that an earlier failure is not
    // remembered: a missing asset is looked for again on the next call.
    for (const Case &c : cases) {
        LogCapture log;
        EXPECT_TRUE(c.load()) << c.error;
        EXPECT_TRUE(log.Lines().empty());
    }
    // The loaded object is named after its file, prefix included, not after the short name passed
    // in.
    EXPECT_EQ(mgr.Load_UI("OfflineWindow")->Name(), "Win_OfflineWindow");
}

TEST(LocalAssetMgr, RefDataCallsBackEveryTime) {
    TempAssets assets;
    // The text opens with a UTF-8 byte order mark, which the expected result below lacks, so
    // loading has to strip it or the first column name would not match. The literal is split after
    // \xBF because a hex escape takes every hex digit that follows, and the F of FloorID would be
    // read as part of it.
    assets.Write("refdata/RefFloor.txt", "\xEF\xBB\xBF"
                                         "FloorID\n1\n");
    std::vector<std::string> got;
    LocalAssetMgr::Instance().Load_RefData(
        "RefFloor", [&](const TextAsset *t) { got.push_back(t ? t->name + "|" + t->text : "null"); });
    LogCapture log;
    LocalAssetMgr::Instance().Load_RefData("RefNone",
                                           [&](const TextAsset *t) { got.push_back(t ? t->name : "null"); });
    // One answer per request, in request order. A missing table still calls back, with null, so a
    // caller waiting for a number of tables can count it as answered.
    EXPECT_EQ(got, (std::vector<std::string>{"RefFloor|FloorID\n1\n", "null"}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Failed Load_RefData from refdata/RefNone"));
    // A name leaving the assets folder is refused, and still answered.
    got.clear();
    LocalAssetMgr::Instance().Load_RefData("../secret",
                                           [&](const TextAsset *t) { got.push_back(t ? "x" : "null"); });
    EXPECT_EQ(got, (std::vector<std::string>{"null"}));
}

// --- ObjectPool

struct PoolTest : ::testing::Test {
    // The members are built before SetUp runs, so the asset folder exists by the time the
    // templates are written. The fixture is rebuilt for each test while the pool is a single
    // shared instance, hence the Init call in SetUp rather than once for the whole suite.
    TempAssets assets;
    ObjectPool &pool = ObjectPool::Instance();
    void SetUp() override {
        // Both templates have a placement other than zero, so a test can tell an instance that
        // kept it from one that was reset. The Body child shows that a whole tree is instantiated,
        // not just its root.
        assets.Write("Prefab/Modles/Chicken.json",
                     R"({"position": [0, 1, 0], "children": [{"name": "Body"}]})");
        assets.Write("Prefab/Coin.json", R"({"rotation": [0, 0, 10]})");
        pool.Init();
    }
};

TEST_F(PoolTest, InitMakesThePoolObject) {
    ASSERT_NE(pool.PoolTrans(), nullptr);
    EXPECT_EQ(pool.GetTrans(), pool.PoolTrans());
    EXPECT_EQ(Scene::Main().Find("Pool"), pool.PoolTrans()->GetGameObject());
}

// Follows one object through two rounds of Get and Recycle. The flag of Recycle decides whether
// the object moves under the pool object or stays with its parent. The flag of Get decides whether
// its local placement is zeroed or left alone.
TEST_F(PoolTest, RecycledInstanceComesBackAsTheSameObject) {
    GameObject *parent = Scene::Main().Create("parent");
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    GameObject *a = pool.Get("Modles", "Chicken", &parent->GetTransform(), false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Name(), "Chicken(Clone)");
    EXPECT_EQ(a->Parent(), parent);
    EXPECT_NE(a->Find("Body"), nullptr);
    ExpectNear(a->GetTransform().LocalPosition(), {0, 1, 0}); // the template's own placement

    a->GetTransform().SetLocalPosition({1, 2, 3});
    EXPECT_EQ(pool.Recycle(a, true), a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->Parent(), pool.PoolTrans()->GetGameObject());
    // Idle instances are filed under the object's own name, "(Clone)" included, although callers
    // ask for "Chicken". Renaming an instance while it is in use would therefore file it under a
    // different key.
    ASSERT_EQ(pool.poolDic["Chicken(Clone)"].size(), 1u);

    GameObject *b = pool.Get("Chicken", &parent->GetTransform(), false);
    EXPECT_EQ(b, a);
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_EQ(b->Parent(), parent);
    // The local position (1,2,3) survived the move into the pool and back out. With the parent at
    // (10,0,0) that makes the world position (11,2,3).
    ExpectNear(b->GetTransform().Position(), {11, 2, 3}); // not reset: it kept its place
    EXPECT_TRUE(pool.poolDic["Chicken(Clone)"].empty());

    pool.Recycle(b, false);
    EXPECT_EQ(b->Parent(), parent); // left where it was, only deactivated
    GameObject *c = pool.Get("Chicken", &parent->GetTransform(), true);
    EXPECT_EQ(c, a);
    // The reset goes to zero, not back to the template's own placement of (0,1,0).
    ExpectNear(c->GetTransform().LocalPosition(), {0, 0, 0});
    ExpectNear(c->GetTransform().LocalEulerAngles(), {0, 0, 0});
}

TEST_F(PoolTest, TemplatesAreKeyedByNameOnly) {
    LogCapture log;
    GameObject *a = pool.Get("Modles", "Chicken", false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Parent(), pool.PoolTrans()->GetGameObject());
    // Without the folder the name alone finds the template loaded from it.
    GameObject *b = pool.Get("Chicken", true);
    ASSERT_NE(b, nullptr);
    // The first instance is still in use, so the pool has to make a second one. Both come from the
    // one template counted below; the count is taken before Coin is requested, which needs a
    // template of its own.
    EXPECT_NE(b, a);
    EXPECT_EQ(pool.GODic.size(), 1u);
    EXPECT_TRUE(log.Lines().empty());
    // A name never loaded with its folder is looked for at the top.
    EXPECT_NE(pool.Get("Coin", false), nullptr);
    // "Chick" is the beginning of "Chicken", whose template is already loaded, so this shows that
    // the whole name has to match.
    EXPECT_EQ(pool.Get("Chick", false), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Failed Load_Prefab from Prefab/Chick"));
}

// If the second Recycle added another entry, both calls to Get below would return the same object
// and two users would share it. Here the first Get takes the only entry and the second has to make
// a new instance.
TEST_F(PoolTest, RecyclingTwiceDoesNotHandOutOneObjectTwice) {
    GameObject *a = pool.Get("Coin", false);
    pool.Recycle(a, true);
    pool.Recycle(a, true);
    EXPECT_EQ(pool.Get("Coin", false), a);
    EXPECT_NE(pool.Get("Coin", false), a);
}

TEST_F(PoolTest, ADestroyedInstanceLeavesThePool) {
    GameObject *a = pool.Get("Coin", false);
    pool.Recycle(a, true);
    GameObject::Destroy(a);
    // Completes the destruction at once. Were the pool to keep its pointer to the object, the next
    // Get would hand out something that no longer exists. The new instance is not compared with
    // the old pointer, because an allocator may give out the same address again.
    Scene::Main().FlushDestroyed();
    GameObject *b = pool.Get("Coin", false);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_FALSE(b->IsDestroyed());
}

// --- SettingsMgr

TEST(SettingsMgr, FreshStoreMeansBothOffAndNoVibration) {
    std::vector<int> pulses;
    Services::Get().SetPlatform(std::make_unique<PulsePlatform>(&pulses));
    SettingsMgr &s = SettingsMgr::Instance();
    s.Init();
    EXPECT_FALSE(s.OpenMusic());
    EXPECT_FALSE(s.OpenVirate());
    // Capturing starts after Init, so only the output of PlayVibrate is looked at. With the switch
    // off the call returns before both the pulse and the log line.
    LogCapture log;
    s.PlayVibrate(VibrateKind::LightImpact);
    EXPECT_TRUE(pulses.empty());
    EXPECT_FALSE(log.Contains("PlayVibrate"));
}

TEST(SettingsMgr, SwitchesAreStoredAsOneAndZero) {
    std::vector<int> pulses;
    Services::Get().SetPlatform(std::make_unique<PulsePlatform>(&pulses));
    SettingsMgr &s = SettingsMgr::Instance();
    s.SetOpenVirate(true);
    s.SetOpenMusic(true);
    // The default of -1 is neither of the two stored values, so a key that was never written fails
    // the check instead of passing as 0.
    EXPECT_EQ(Services::Get().Store().GetInt("OpenVirate", -1), 1);
    EXPECT_EQ(Services::Get().Store().GetInt("OpenMusic", -1), 1);
    s.SetOpenMusic(false);
    EXPECT_EQ(Services::Get().Store().GetInt("OpenMusic", -1), 0);
    // Reads both switches back from the store. They were left in opposite states, so mixing up
    // their keys would show here.
    s.Init();
    EXPECT_TRUE(s.OpenVirate());
    EXPECT_FALSE(s.OpenMusic());
    LogCapture log;
    s.PlayVibrate(VibrateKind::LightImpact);
    // The expected length comes from PulseMilliseconds, so changing the durations does not break
    // the test. Comparing whole vectors also requires exactly one pulse.
    EXPECT_EQ(pulses, std::vector<int>{SettingsMgr::PulseMilliseconds(VibrateKind::LightImpact)});
    EXPECT_TRUE(log.Has(LogLevel::Info, "PlayVibrate"));
}

// --- SoundMgr

TEST(SoundMgr, StartMakesTheTwoPlayers) {
    TempAssets assets;
    assets.Write("Sound/bgm.ogg", "x");
    assets.Write("Sound/click.wav", "x");
    std::vector<std::string> calls;
    Services::Get().SetAudio(std::make_unique<RecordingAudio>(&calls));
    GameObject *launch = Scene::Main().Create("Launch");
    SoundMgr *sound = launch->AddComponent<SoundMgr>();
    // Adding the component makes no players yet. They appear in the first Update of the scene, so
    // code that reads these pointers earlier gets null.
    EXPECT_EQ(sound->bgSource, nullptr);
    Scene::Main().Update(0.016f);
    ASSERT_NE(sound->bgSource, nullptr);
    ASSERT_NE(sound->soundSource, nullptr);
    EXPECT_EQ(sound->bgSource->GetGameObject(), launch->Find("musicBg"));
    EXPECT_EQ(sound->soundSource->GetGameObject(), launch->Find("soundGo"));
    EXPECT_TRUE(sound->bgSource->loop);
    EXPECT_FALSE(sound->soundSource->loop);
    Scene::Main().Update(0.016f);
    EXPECT_EQ(launch->ChildCount(), 2); // made once

    sound->PlayMusic("bgm"); // music is off on a fresh store
    EXPECT_TRUE(calls.empty());
    SettingsMgr::Instance().SetOpenMusic(true);
    // The request refused above was dropped, not queued: turning music on starts nothing by
    // itself, and only this second call appears in the recorded list. Music is passed on with the
    // loop flag set, in line with the loop setting of its source.
    sound->PlayMusic("bgm");
    sound->PlaySound("click");
    EXPECT_EQ(calls, (std::vector<std::string>{"music bgm.ogg loop", "effect click.wav"}));
}

// --- Util scene shortcuts

TEST(UtilScene, TransformShortcutsChangeOneComponent) {
    GameObject o("o");
    Transform *t = &o.GetTransform();
    t->SetLocalPosition({1, 2, 3});
    // From (1,2,3), setting x gives (7,2,3) and setting z gives (7,2,9). The untouched y shows
    // that each setter reads the current vector and replaces one component.
    Util::SetPosX(t, 7);
    Util::SetPosZ(t, 9);
    ExpectNear(t->LocalPosition(), {7, 2, 9});
    Util::SetRotY(&o, 45);
    Util::SetRotZ(t, 10);
    ExpectNear(t->LocalEulerAngles(), {0, 45, 10});
    Util::SetScale(t, 3);
    ExpectNear(t->LocalScale(), {3, 3, 3});
    Util::SetPosY(nullptr, 1); // harmless
    // This shortcut accepts a GameObject or a Transform, so a bare nullptr would be ambiguous. The
    // cast picks the overload.
    Util::SetRotX(static_cast<GameObject *>(nullptr), 1);
}

TEST(UtilScene, ComponentsByPathAndMissingOnes) {
    struct Marker : ComponentOf<Marker> {};
    GameObject root("root");
    // Paths are relative to the object passed in and leave out its name: "BG/btnClose" starts at
    // the children of root.
    GameObject *btn = root.CreateChild("BG")->CreateChild("btnClose");
    EXPECT_EQ(Util::GetChildControl<Marker>(&root, "BG/btnClose"), nullptr);
    Marker *m = Util::AddMissingComponent<Marker>(btn);
    EXPECT_EQ(Util::AddMissingComponent<Marker>(btn), m); // not a second one
    // Two components with a single Marker, because a bare object already counts one.
    EXPECT_EQ(btn->ComponentCount(), 2);
    EXPECT_EQ(Util::GetChildControl<Marker>(&root, "BG/btnClose"), m);
    EXPECT_EQ(Util::GetChildControl<Marker>(&root.GetTransform(), "BG/btnClose"), m);
    EXPECT_EQ(Util::GetChildControl<Marker>(&root, "BG/Missing"), nullptr);
    EXPECT_EQ(Util::GetChildControl<Marker>(static_cast<GameObject *>(nullptr), "BG"), nullptr);
}

TEST(UtilScene, SetExpandActiveOnlyActsOnAChange) {
    // Counts activations through a pointer to the test's own variable. Adding it to an active
    // object enables it at once, which gives the first count. Switching off adds nothing, and
    // switching back on gives the second.
    struct Counter : ComponentOf<Counter> {
        int *enables;
        explicit Counter(int *e = nullptr) : enables(e) {}
        void OnEnable() override { ++*enables; }
    };
    int enables = 0;
    GameObject *o = Scene::Main().Create("o");
    o->AddComponent<Counter>(&enables);
    EXPECT_EQ(enables, 1);
    Util::SetExpandActive(o, true); // already active: nothing happens
    EXPECT_EQ(enables, 1);
    Util::SetExpandActive(o, false);
    EXPECT_FALSE(o->ActiveSelf());
    Util::SetExpandActive(o, true);
    EXPECT_EQ(enables, 2);
}
