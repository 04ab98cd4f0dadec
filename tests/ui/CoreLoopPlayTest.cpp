// The core loop played from a fresh save by pointer taps only, headless: build
// the first floor, collect its cash, upgrade it, build the second, visit the
// next factory and come back; return after two hours and take the offline
// reward by ad; catch the flying bonus box and take its bonus.
#include "GameScreenFixture.h"
#include "economy/BoostMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/FloorInfo.h"
#include "economy/OfflineMgr.h"
#include "framework/ToolMgr.h"
#include "host/ui/Text.h"
#include "scene/FactoryUI.h"
#include "scene/FactoryView.h"
#include "scene/FactoryViewMgr.h"
#include "scene/FloorUI.h"
#include "scene/FloorView.h"
#include "ui/panels/FlyRewardProxy.h"
#include "ui/windows/FlyRewardWindow.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/OfflineWindow.h"

#include <functional>

namespace {

constexpr const char *MAIN = "MainWindow";

class CoreLoopPlayTest : public GameScreenTest {
protected:
    // Plays by taps until the wallet holds `amount`: collects whenever the factory has cash
    // (each tap pays exactly that cash) and upgrades `floor` while it is below `maxLevel`.
    void PlayUntil(double amount, FloorInfo *floor = nullptr, int maxLevel = 0) {
        host::GameObject *collect = Find(MAIN, "Root/Bottom/btnCollect");
        FloorView *view = floor != nullptr ? View()->GetFloorViewWithInfo(floor) : nullptr;
        for (float t = 0; t < 1800.0f && CurrencyMgr::Instance().Gold() < amount; t += 0.1f) {
            if (view != nullptr && floor->Level() < maxLevel && floor->CanUpgrade()) {
                const int level = floor->Level();
                TapOn(view->floorUI->btnUpgrade->GetGameObject());
                ASSERT_EQ(floor->Level(), level + 1);
            }
            if (Current()->Coin() > 0) {
                const double cash = Current()->Coin();
                const double gold = CurrencyMgr::Instance().Gold();
                TapOn(collect);
                ASSERT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold + cash);
            }
            Run(0.1f, 0.1f);
        }
        ASSERT_GE(CurrencyMgr::Instance().Gold(), amount);
    }

    // The first floor built and earning, by taps.
    FloorInfo *StartFirstFloor() {
        FloorInfo *first = Current()->GetLastFloor(false);
        EXPECT_EQ(first->GetFloorID(), 1);
        BuildNextFloor(first);
        return first;
    }
};

TEST_F(CoreLoopPlayTest, BuildCollectUpgradeBuildTheSecondFloorAndVisitTheNextFactoryByTaps) {
    ASSERT_NE(View(), nullptr);
    EXPECT_FALSE(Find(MAIN, "Root/Bottom/btnCollect")->ActiveSelf()) << "no income, no buttons";
    FloorInfo *first = StartFirstFloor();
    if (HasFailure()) {
        return;
    }
    EXPECT_TRUE(Find(MAIN, "Root/Bottom/btnCollect")->ActiveSelf()) << "income reveals the bar";
    EXPECT_TRUE(Find(MAIN, "Root/Top")->ActiveSelf());

    // Cash piles up in the factory; a tap moves it into the wallet.
    ASSERT_TRUE(StepUntil([] { return Current()->Coin() > 0; }, 30.0f));
    Run(5.0f);
    const double cash = Current()->Coin();
    const double gold = CurrencyMgr::Instance().Gold();
    TapOn(MAIN, "Root/Bottom/btnCollect");
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold + cash) << "the wallet rises by the factory's cash";
    EXPECT_EQ(Find(MAIN, "Root/Bottom/btnCollect/txtGold")->GetComponent<host::Text>()->GetText(),
              ToolMgr::Instance().ACNum(Current()->Coin(), false, 3));

    // Upgrade the floor once the wallet allows, and on, saving for the second floor.
    PlayUntil(first->GetUpgradeCost());
    FloorView *floorView = View()->GetFloorViewWithInfo(first);
    ASSERT_NE(floorView, nullptr);
    const double price = first->GetUpgradeCost();
    const double before = CurrencyMgr::Instance().Gold();
    TapOn(floorView->floorUI->btnUpgrade->GetGameObject());
    EXPECT_EQ(first->Level(), 2);
    EXPECT_NEAR(CurrencyMgr::Instance().Gold(), before - price, 1.0);
    FloorInfo *second = Current()->GetLastFloor(false);
    ASSERT_EQ(second->GetFloorID(), 2);
    PlayUntil(second->GetUnlockCost(), first, 10);
    EXPECT_EQ(first->Level(), 10);

    // The second floor.
    BuildNextFloor(second);
    EXPECT_GE(second->Level(), 1);

    // The next factory and back.
    ASSERT_TRUE(StepUntil([] { return Find(MAIN, "Root/Bottom/btnNext")->ActiveSelf(); }, 1.0f));
    TapOn(MAIN, "Root/Bottom/btnNext");
    ASSERT_TRUE(StepUntil([] { return FactoryMgr::Instance().CurFactoryID() == 2; }, 2.0f));
    Run(1.0f);
    EXPECT_EQ(View()->FactoryInfo->FactoryID, 2);
    TapOn(MAIN, "Root/Bottom/btnPre");
    ASSERT_TRUE(StepUntil([] { return FactoryMgr::Instance().CurFactoryID() == 1; }, 2.0f));
    Run(1.0f);
    EXPECT_EQ(View()->FactoryInfo->FactoryID, 1);
    EXPECT_NE(View()->GetFloorViewWithInfo(second), nullptr) << "the built floors are shown again";
}

TEST_F(CoreLoopPlayTest, ATwoHourAbsenceOffersTheOfflineRewardAndTheAdDoublesIt) {
    StartFirstFloor();
    if (HasFailure()) {
        return;
    }
    Run(2.0f);
    const double income = FactoryMgr::Instance().FactorysPerSecondIncome();
    ASSERT_GT(income, 0);
    app.FocusChanged(false);
    clock->Advance(2 * 3600);
    app.FocusChanged(true);
    Run(0.5f);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("OfflineWindow"));
    const double away = static_cast<double>(OfflineMgr::Instance().LastOffTime());
    EXPECT_GE(away, 300) << "two hours, capped";
    EXPECT_EQ(Find("OfflineWindow", "Root/BG/missionsBg/txtCount")->GetComponent<host::Text>()->GetText(),
              ToolMgr::Instance().ACNum(income * away, false, 3));
    const double gold = CurrencyMgr::Instance().Gold();
    TapOn("OfflineWindow", "Root/BG/btnAD");
    Run(0.5f);
    EXPECT_NEAR(CurrencyMgr::Instance().Gold(), gold + 2 * income * away, 1.0);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("OfflineWindow"));
    EXPECT_EQ(ads->RewardedShown(), std::vector<std::string>{"Offline"});
}

TEST_F(CoreLoopPlayTest, TheBonusBoxIsCaughtByATapAndItsBonusTakenByAd) {
    StartFirstFloor();
    if (HasFailure()) {
        return;
    }
    FlyRewardProxy &box = *MainWindow::Instance()->flyRewardProxy;
    ASSERT_TRUE(StepUntil([&] { return box.ItemGO->ActiveSelf(); }, 70.0f))
        << "an offer every minute of play";
    Run(3.0f); // drifting
    const FlyRewardType kind = box.curRewardType;
    const double reward = box.reward;
    ASSERT_TRUE(TapWhenUncovered(box.btnReward->GetGameObject()));
    EXPECT_FALSE(box.ItemGO->ActiveSelf());
    Run(0.5f);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("FlyRewardWindow"));
    const char *button = kind == FlyRewardType::Coin    ? "Root/BG/btnCollect"
                         : kind == FlyRewardType::Boost ? "Root/BG/btnBoost"
                                                        : "Root/BG/btnAutoCollect";
    // The cash the factory credits meanwhile is collected by the ad's own payment only.
    const double gold = CurrencyMgr::Instance().Gold();
    TapOn("FlyRewardWindow", button);
    Run(0.5f);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("FlyRewardWindow"));
    switch (kind) {
    case FlyRewardType::Coin:
        EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold + reward);
        break;
    case FlyRewardType::Boost:
        EXPECT_TRUE(FactoryMgr::Instance().BoostOpen());
        break;
    case FlyRewardType::AutoCollect:
        EXPECT_TRUE(FactoryMgr::Instance().AutoCollect());
        break;
    }
    EXPECT_FALSE(BoostMgr::Instance().IsShowFly()) << "the next offer's wait has started";
}

} // namespace
