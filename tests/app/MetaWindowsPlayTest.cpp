// The meta windows played from the main screen by pointer taps only, in the
// real game over a save file: research bought, the first CEO hired for free,
// a mission collected, an achievement claimed, a boost bought in the shop and
// the shop closed with the top bar's close button, the wheel spun after the
// sponsor card, and a gift taken from the tip column. A second process over
// the same save then finds the levels, states and wallets.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "common/SceneSearch.h"
#include "economy/BoostMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "economy/FloorInfo.h"
#include "host/AppDriver.h"
#include "host/MemoryStore.h"
#include "host/Services.h"
#include "host/scene/GameObject.h"
#include "host/store/SqliteStore.h"
#include "host/ui/Button.h"
#include "host/ui/Pointer.h"
#include "host/ui/RecycleList.h"
#include "host/ui/UiSystem.h"
#include "meta/AchievementData.h"
#include "meta/AchievementMgr.h"
#include "meta/CEOInfo.h"
#include "meta/CEOMgr.h"
#include "meta/MissionInfo.h"
#include "meta/MissionMgr.h"
#include "meta/ShopItemInfo.h"
#include "meta/TipInfo.h"
#include "meta/UpgradeInfo.h"
#include "meta/UpgradeMgr.h"
#include "refdata/RefAchievement.h"
#include "refdata/RefShop.h"
#include "refdata/RefUpgrade.h"
#include "scene/FactoryUI.h"
#include "scene/FactoryView.h"
#include "scene/FactoryViewMgr.h"
#include "ui/WindowMgr.h"
#include "ui/panels/TipBtnView.h"
#include "ui/panels/TipPanelProxy.h"
#include "ui/panels/TopPanelProxy.h"
#include "ui/windows/AchievementWindow.h"
#include "ui/windows/CEOWindow.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/MissionWindow.h"
#include "ui/windows/NewFloorWindow.h"
#include "ui/windows/ShopWindow.h"
#include "ui/windows/SpinWindow.h"
#include "ui/windows/TipGiftWindow.h"
#include "ui/windows/TopDataWindow.h"
#include "ui/windows/UpgradeWindow.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr const char *RESTART_DB = "STACKYARD_META_WINDOWS_DB";
constexpr const char *RESTART_EXPECT = "STACKYARD_META_WINDOWS_EXPECT";

bool StepUntil(GameApp &app, const std::function<bool()> &done, float seconds, float dt = DT) {
    for (float t = 0; t < seconds; t += dt) {
        if (done()) {
            return true;
        }
        host::StepFrame(app, dt);
    }
    return done();
}

void Step(GameApp &app, float seconds, float dt = DT) {
    StepUntil(
        app, [] { return false; }, seconds, dt);
}

bool IsOpen(const char *name) { return WindowMgr::Instance().IsOpen(name); }

// A real tap on the middle of a widget, which nothing may cover.
void TapOn(GameApp &app, const host::GameObject *widget) {
    ASSERT_NE(widget, nullptr);
    glm::vec2 at;
    ASSERT_TRUE(host::UiSystem::Main().ScreenPointOf(widget, at)) << widget->Name();
    host::GameObject *hit = host::UiSystem::Main().Raycast(at);
    ASSERT_TRUE(hit != nullptr && hit->IsChildOf(widget))
        << "something covers " << widget->Name() << ": " << (hit ? hit->Name() : "nothing");
    host::Pointer::Main().Tap(at);
    Step(app, 0.1f);
}
void TapOn(GameApp &app, const host::Component *widget) {
    ASSERT_NE(widget, nullptr);
    TapOn(app, widget->GetGameObject());
}

host::GameObject *MainScreen(const char *path) {
    host::GameObject *main = testkit::FindInScene("Win_MainWindow");
    return main != nullptr ? main->Find(path) : nullptr;
}

// Opens a window from the main screen and waits out its opening.
void OpenFrom(GameApp &app, const char *button, const char *window) {
    TapOn(app, MainScreen(button));
    ASSERT_TRUE(StepUntil(
        app, [&] { return IsOpen(window); }, 2.0f))
        << window;
    Step(app, 0.5f);
}

void CloseWith(GameApp &app, const host::Component *close, const char *window) {
    TapOn(app, close);
    ASSERT_TRUE(StepUntil(
        app, [&] { return !IsOpen(window); }, 2.0f))
        << window;
    Step(app, 0.5f);
}

// The values a restart must find, one "name value" per line.
std::string Snapshot() {
    std::ostringstream out;
    out.precision(17);
    out << "gold " << CurrencyMgr::Instance().Gold() << "\n";
    out << "diamond " << CurrencyMgr::Instance().Diamond() << "\n";
    out << "research101 " << UpgradeMgr::Instance().GetInfo(101)->Lv() << "\n";
    out << "ceo1 " << CEOMgr::Instance().GetInfo(1)->Lv() << "\n";
    out << "hires " << CEOMgr::Instance().HireCount() << "\n";
    for (AchievementData *data : AchievementMgr::Instance().GetDataList()) {
        if (data->refAchievement->Index == 101) {
            out << "achievement101 " << static_cast<int>(data->State()) << "\n";
        }
    }
    for (const auto &slot : MissionMgr::Instance().CurMissionList()) {
        out << "mission " << slot->MissionIndex() << " " << slot->DataID() << " " << slot->TargetValue()
            << "\n";
    }
    return out.str();
}

void StartGame(GameApp &app) {
    app.Start();
    ASSERT_TRUE(StepUntil(
        app, [] { return IsOpen("TopDataWindow"); }, 10.0f));
    Step(app, 1.0f);
}

} // namespace

TEST(MetaWindowsPlayTest, EveryMetaWindowByTapsFromTheMainScreenThenARestartFindsTheValues) {
    const std::string dir =
        std::filesystem::temp_directory_path() / ("stackyard-metawin-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string db = dir + "/save.db";
    host::Services::Get().SetStore(host::SqliteStore::OpenOrMemory(db));
    GameApp app;
    StartGame(app);

    // The first floor, by its "Free" sign, so the farm earns; its reveal window closed by its OK.
    FactoryView *view = FactoryViewMgr::Instance().CurrentFactoryView();
    ASSERT_NE(view, nullptr);
    TapOn(app, view->FactoryUI->btnUnlock);
    ASSERT_TRUE(StepUntil(
        app, [] { return IsOpen("NewFloorWindow"); }, 30.0f));
    Step(app, 1.0f);
    TapOn(app, NewFloorWindow::Instance()->btnOK);
    ASSERT_TRUE(StepUntil(
        app, [] { return !IsOpen("NewFloorWindow"); }, 5.0f));
    Step(app, 1.0f);
    ASSERT_GT(FactoryMgr::Instance().FactorysPerSecondIncome(), 0);

    // What a played save would hold: money, a finished mission, a reached achievement.
    CurrencyMgr::Instance().SetGold(1e6);
    CurrencyMgr::Instance().SetDiamond(500);
    MissionInfo *slot = MissionMgr::Instance().CurMissionList()[0].get();
    slot->SetCurValue(slot->TargetValue());
    AchievementData *goal = nullptr;
    for (AchievementData *data : AchievementMgr::Instance().GetDataList()) {
        if (data->refAchievement->Index == 101) {
            goal = data;
        }
    }
    ASSERT_NE(goal, nullptr);
    goal->SetCurValue(goal->GetCondition());

    // Research: one common level of the first upgrade.
    OpenFrom(app, "Root/Bottom/btnUpgrade", "UpgradeWindow");
    UpgradeWindow *research = UpgradeWindow::Instance();
    host::GameObject *row = research->common->list->VisibleCell(1);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(research->common->infoList[0]->refUpgrade->Index, 101);
    const double cost = UpgradeMgr::Instance().GetInfo(101)->GetCost();
    TapOn(app, row->Find("BG/Btns/btnUpgrade"));
    EXPECT_EQ(UpgradeMgr::Instance().GetInfo(101)->Lv(), 1);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), std::nearbyint(1e6 - cost));
    CloseWith(app, research->btnClose, "UpgradeWindow");

    // CEOs: the first hire is free and is the first CEO.
    OpenFrom(app, "Root/Top/LeftPanel/CEO/Ceo00/BtnCeo", "CEOWindow");
    CEOWindow *ceos = CEOWindow::Instance();
    TapOn(app, ceos->btnHire);
    EXPECT_EQ(CEOMgr::Instance().GetInfo(1)->Lv(), 1);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 500.0);
    CloseWith(app, ceos->btnClose, "CEOWindow");

    // Missions: the finished one pays its diamonds once and slides out.
    OpenFrom(app, "Root/Bottom/btnMisson", "MissionWindow");
    MissionWindow *missions = MissionWindow::Instance();
    const int reward = slot->Reward();
    TapOn(app, missions->viewList[0]->btnComplete);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 500.0 + reward);
    Step(app, 1.2f);
    CloseWith(app, missions->btnClose, "MissionWindow");
    const double diamondsAfterMission = CurrencyMgr::Instance().Diamond();

    // Achievements: the reached one is claimed, its reward panel closed.
    OpenFrom(app, "Root/Bottom/btnAchievement", "AchievementWindow");
    AchievementWindow *achievements = AchievementWindow::Instance();
    ASSERT_EQ(achievements->dataList[0], goal);
    TapOn(app, achievements->list->VisibleCell(1)->Find("BG/btnGet"));
    EXPECT_EQ(goal->State(), AchievementState::Complete);
    TapOn(app, achievements->btnOK);
    Step(app, 4.0f); // an interstitial sponsor card may show and go
    ASSERT_TRUE(StepUntil(
        app, [] { return !IsOpen("SponsorWindow"); }, 10.0f));
    CloseWith(app, achievements->btnClose, "AchievementWindow");

    // Shop: a boost for diamonds; the top bar's close button closes the shop.
    OpenFrom(app, "Root/Bottom/btnShop", "ShopWindow");
    ShopWindow *shop = ShopWindow::Instance();
    GroupItemView *boost = nullptr;
    for (const auto &item : shop->boostGroup->viewList) {
        if (item->info->refShop->ItemId == 11) {
            boost = item.get();
        }
    }
    ASSERT_NE(boost, nullptr);
    const float mulBefore = BoostMgr::Instance().GetTotalMul();
    TapOn(app, boost->button);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), diamondsAfterMission - boost->info->refShop->Param);
    EXPECT_GT(BoostMgr::Instance().GetTotalMul(), mulBefore);
    CloseWith(app, TopDataWindow::Instance()->btnClose, "ShopWindow");

    // The wheel: the sponsor card plays, then a 3 s turn pays a slice.
    OpenFrom(app, "Root/Top/btnSpin", "SpinWindow");
    SpinWindow *spin = SpinWindow::Instance();
    const double goldBefore = CurrencyMgr::Instance().Gold();
    const double diamondsBefore = CurrencyMgr::Instance().Diamond();
    TapOn(app, spin->btnSpin);
    ASSERT_TRUE(StepUntil(
        app, [&] { return spin->Turning(); }, 6.0f));
    ASSERT_TRUE(StepUntil(
        app, [&] { return !spin->Turning(); }, 4.0f));
    EXPECT_TRUE(CurrencyMgr::Instance().Gold() > goldBefore ||
                CurrencyMgr::Instance().Diamond() > diamondsBefore)
        << "the slice is paid";
    CloseWith(app, spin->btnClose, "SpinWindow");

    // A gift from the tip column (the first comes after about two minutes of play).
    TipPanelProxy &tips = *MainWindow::Instance()->topPanelProxy->tipPanelProxy;
    host::GameObject *tipButton = nullptr;
    ASSERT_TRUE(StepUntil(
        app,
        [&] {
            for (const auto &row : tips.viewList) {
                if (row->isShow && row->tipInfo != nullptr && row->tipInfo->tipType == TipType::Gift) {
                    tipButton = row->btnTip->GetGameObject();
                }
            }
            return tipButton != nullptr;
        },
        200.0f, 0.05f));
    Step(app, 0.5f);
    TapOn(app, tipButton);
    ASSERT_TRUE(StepUntil(
        app, [] { return IsOpen("TipGiftWindow"); }, 2.0f));
    TipGiftWindow *gift = TipGiftWindow::Instance();
    Step(app, 2.5f); // OK shows after 2 s
    const double giftGold = CurrencyMgr::Instance().Gold();
    const double giftReward = gift->reward;
    ASSERT_GT(giftReward, 0);
    TapOn(app, gift->btnOK);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), std::nearbyint(giftGold + giftReward));
    ASSERT_TRUE(StepUntil(
        app, [] { return !IsOpen("TipGiftWindow"); }, 2.0f));

    // Leaving: the save is written and closed; a new process reads it back.
    app.Quit();
    const std::string expected = Snapshot();
    host::Services::Get().SetStore(std::make_unique<host::MemoryStore>());
    const std::string expectFile = dir + "/expected.txt";
    std::ofstream(expectFile) << expected;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv(RESTART_DB, db.c_str(), 1);
        setenv(RESTART_EXPECT, expectFile.c_str(), 1);
        execl("/proc/self/exe", "test_app", "--gtest_filter=MetaWindowsPlayTest.RestartSide", nullptr);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the restart side failed";
    // A child that matched no test, or skipped, also exits 0.
    EXPECT_TRUE(std::filesystem::exists(expectFile + ".ran")) << "the restart side did not run";
    std::filesystem::remove_all(dir);
}

// Run by the test above in a new process over the same save.
TEST(MetaWindowsPlayTest, RestartSide) {
    const char *db = std::getenv(RESTART_DB);
    const char *expectFile = std::getenv(RESTART_EXPECT);
    if (db == nullptr || expectFile == nullptr) {
        GTEST_SKIP() << "started by EveryMetaWindowByTapsFromTheMainScreenThenARestartFindsTheValues";
    }
    std::ofstream(std::string(expectFile) + ".ran") << "ran";
    host::Services::Get().SetStore(host::SqliteStore::OpenOrMemory(db));
    GameApp app;
    StartGame(app);
    std::ifstream in(expectFile);
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(Snapshot(), expected.str());
    EXPECT_EQ(UpgradeMgr::Instance().GetInfo(101)->Lv(), 1);
    EXPECT_EQ(CEOMgr::Instance().GetInfo(1)->Lv(), 1);
}
