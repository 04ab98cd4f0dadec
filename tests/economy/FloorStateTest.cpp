// The floor's construction state machine: free and instant floors, the
// countdown floor paid twice, first floors that open themselves, skips with
// diamonds and ads, upgrades to the cap, prestige, and the reload from the store.
#include "EconomyFixture.h"
#include "economy/EconomyBonuses.h"
#include "framework/LocalSave.h"
#include "host/Platform.h"

#include <cmath>
#include <utility>

using namespace economytest;

namespace {

struct FloorStateTest : EconomyTest {
    BusRecorder bus{
        SendType::RefreshFloorView, SendType::CheckUnlockTimeChange, SendType::FloorUnlock,
        SendType::FloorUpgrade,     SendType::UnlockFloorSuccess,    SendType::MissionValueAdd,
        SendType::ShowRate,         SendType::FloorPrestigeUpgrade,  SendType::TrySetTotalSecondIncome};
    void SetUp() override {
        EconomyTest::SetUp();
        InitManagers();
    }
    // Seconds of play in one-second frames.
    void Play(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock->Advance(1);
            Frame(1);
        }
    }
};

} // namespace

TEST_F(FloorStateTest, FirstFloorIsFreeAndOpensAtOnce) {
    FloorInfo *f = Floor(1);
    EXPECT_EQ(f->State, FloorState::Lock);
    EXPECT_TRUE(f->TryUnlock(false, false));
    EXPECT_EQ(f->State, FloorState::Unlock);
    EXPECT_EQ(f->Level(), 1);
    EXPECT_TRUE(f->isUnlock);
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(bus.Count(SendType::FloorUnlock), 1u);
    EXPECT_EQ(bus.Count(SendType::UnlockFloorSuccess), 1u);
    // The free price is still paid through the wallet (a Spend of 0), then the floor reports.
    auto missions = bus.Of(SendType::MissionValueAdd);
    ASSERT_EQ(missions.size(), 4u);
    EXPECT_EQ(missions[0].args[0].AsEnum<MissionType>(), MissionType::Spend);
    missions.erase(missions.begin());
    EXPECT_EQ(missions[0].args[0].AsEnum<MissionType>(), MissionType::UnlockFactory);
    EXPECT_EQ(missions[0].args[1].AsDouble(), 1.0);
    EXPECT_EQ(missions[0].args[2].AsInt(), 1);
    EXPECT_EQ(missions[1].args[0].AsEnum<MissionType>(), MissionType::ReachFloorAny);
    EXPECT_EQ(missions[1].args[1].AsDouble(), 1.0);
    EXPECT_EQ(missions[1].args[2].AsInt(), 0);
    EXPECT_EQ(missions[2].args[0].AsEnum<MissionType>(), MissionType::ReachFloor);
    EXPECT_TRUE(log.Has(host::LogLevel::Info, "analytics design FactoryUnlock:0001"));
    EXPECT_TRUE(log.Has(host::LogLevel::Info,
                        "analytics custom production:100:1 {\"floor\":\"1\",\"world\":\"100\"}"));
    // The rating question is asked while floor 2 is not built.
    EXPECT_EQ(bus.Count(SendType::ShowRate), 1u);
    // A built floor cannot be unlocked again, and nothing is charged.
    SetGold(1000);
    EXPECT_FALSE(f->TryUnlock(false, false));
    EXPECT_EQ(Gold(), 1000);
}

TEST_F(FloorStateTest, CountdownFloorIsPaidTwice) {
    FloorInfo *f = Floor(2); // 14000 cash, 10 minutes
    SetGold(30000);
    EXPECT_FALSE(f->TryUnlock(false, false));
    EXPECT_EQ(Gold(), 16000);
    EXPECT_EQ(f->State, FloorState::WaitCutDown);
    EXPECT_EQ(f->UnlockTime(), static_cast<int64_t>(clock->NowSecondsExact()));
    EXPECT_EQ(bus.Count(SendType::RefreshFloorView), 1u);
    Play(599);
    EXPECT_EQ(f->State, FloorState::WaitCutDown);
    EXPECT_GT(bus.Count(SendType::CheckUnlockTimeChange), 500u);
    Play(1);
    EXPECT_EQ(f->State, FloorState::CompleteCutDown);
    EXPECT_EQ(bus.Count(SendType::RefreshFloorView), 2u);
    EXPECT_EQ(f->Level(), 0);
    EXPECT_TRUE(f->TryUnlock(false, false));
    EXPECT_EQ(Gold(), 2000);
    EXPECT_EQ(f->Level(), 1);
    EXPECT_EQ(f->UnlockTime(), 0);
    EXPECT_EQ(f->State, FloorState::Unlock);
}

TEST_F(FloorStateTest, UnaffordableUnlockChangesNothing) {
    SetGold(13999);
    EXPECT_FALSE(Floor(2)->TryUnlock(false, false));
    EXPECT_EQ(Gold(), 13999);
    EXPECT_EQ(Floor(2)->State, FloorState::Lock);
    EXPECT_EQ(Floor(2)->UnlockTime(), 0);
}

TEST_F(FloorStateTest, FirstFloorOfAFactoryOpensItselfWhenAffordable) {
    FloorInfo *f = Floor(11); // 8e12 cash, 5 minutes
    SetGold(8e12);
    EXPECT_FALSE(f->TryUnlock(false, false));
    EXPECT_EQ(Gold(), 0);
    Play(300);
    // Not affordable at the end of the countdown: it keeps waiting and retries each second.
    EXPECT_EQ(f->State, FloorState::WaitCutDown);
    SetGold(9e12);
    Play(1);
    EXPECT_EQ(f->State, FloorState::Unlock);
    EXPECT_EQ(f->Level(), 1);
    EXPECT_EQ(Gold(), 1e12);
}

TEST_F(FloorStateTest, SkipWithDiamondsLeavesTheOpeningToThePlayer) {
    FloorInfo *f = Floor(2);
    EXPECT_FALSE(f->TrySkipUnlockTime(UnLockType::Diamond)); // no countdown yet
    SetGold(28000);
    f->TryUnlock(false, false);
    clock->Advance(150); // 7.5 minutes left: 40 diamonds
    CurrencyMgr::Instance().SetDiamond(39);
    EXPECT_FALSE(f->TrySkipUnlockTime(UnLockType::Diamond));
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 39);
    CurrencyMgr::Instance().SetDiamond(50);
    bus.Clear();
    EXPECT_TRUE(f->TrySkipUnlockTime(UnLockType::Diamond));
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 10);
    EXPECT_EQ(f->State, FloorState::CompleteCutDown);
    EXPECT_FLOAT_EQ(f->GetUnlockTimeProgress(), 1.0f);
    ASSERT_EQ(bus.Count(SendType::FloorUpgrade), 1u);
    EXPECT_EQ(bus.Last(SendType::FloorUpgrade)->args[0].AsInt(), 1);
    EXPECT_EQ(bus.Last(SendType::FloorUpgrade)->args[1].AsInt(), 2);
    EXPECT_TRUE(f->TryUnlock(false, false));
    EXPECT_EQ(Gold(), 0);
}

// A CEO reduction makes countdowns whose length in seconds is not whole in single
// precision (10 minutes less 4% is 575.99994 s); a skip must still finish the
// countdown at once, or the player is asked for diamonds a second time.
float ShorterCountdowns(CEOSkillType t) { return t == CEOSkillType::FloorTime ? -0.04f : 0.0f; }

TEST_F(FloorStateTest, SkipOfAShortenedCountdownCompletesAtOnce) {
    EconomyBonuses::SetCEO(ShorterCountdowns);
    Send::SendMsg(SendType::CEOUpgrade);
    const std::pair<int, UnLockType> cases[] = {{2, UnLockType::Diamond}, {12, UnLockType::AD}};
    for (const auto &[id, type] : cases) {
        FloorInfo *f = Floor(id);
        float seconds = f->TotalUnlockTime * 60;
        ASSERT_NE(seconds, std::trunc(seconds)) << id;
        SetGold(1e15);
        f->TryUnlock(false, false);
        clock->Advance(100);
        CurrencyMgr::Instance().SetDiamond(100);
        bus.Clear();
        EXPECT_TRUE(f->TrySkipUnlockTime(type)) << id;
        EXPECT_EQ(f->State, FloorState::CompleteCutDown) << id;
        EXPECT_FLOAT_EQ(f->GetUnlockTimeProgress(), 1.0f) << id;
        EXPECT_EQ(bus.Count(SendType::RefreshFloorView), 1u) << id;
        EXPECT_EQ(bus.Count(SendType::CheckUnlockTimeChange), 0u) << id;
        // 7.93 minutes were left: 40 diamonds, once.
        EXPECT_EQ(CurrencyMgr::Instance().Diamond(), type == UnLockType::Diamond ? 60 : 100) << id;
    }
    EconomyBonuses::SetCEO(nullptr);
}

TEST_F(FloorStateTest, SkipByAdOpensAFirstFloorForFree) {
    FloorInfo *f = Floor(11);
    SetGold(8e12);
    f->TryUnlock(false, false);
    bus.Clear();
    EXPECT_TRUE(f->TrySkipUnlockTime(UnLockType::AD));
    EXPECT_EQ(f->State, FloorState::Unlock);
    EXPECT_EQ(f->Level(), 1);
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(bus.Count(SendType::FloorUnlock), 1u);
    // Nothing is left to skip on a built floor, and nothing is charged.
    CurrencyMgr::Instance().SetDiamond(100);
    SetGold(1e15);
    EXPECT_FALSE(f->TrySkipUnlockTime(UnLockType::Diamond));
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 100);
    EXPECT_EQ(f->Level(), 1);
}

TEST_F(FloorStateTest, UpgradesStopAtLevelTwentyFive) {
    FloorInfo *f = Floor(1);
    f->TryUnlock(false, false);
    f->SetLevel(24);
    f->RefreshData();
    double price = f->GetUpgradeCost();
    SetGold(price + 5);
    EXPECT_TRUE(f->TryUpgrade());
    EXPECT_EQ(f->Level(), 25);
    EXPECT_EQ(Gold(), 5);
    EXPECT_TRUE(f->IsMax());
    SetGold(1e9);
    EXPECT_FALSE(f->CanUpgrade());
    EXPECT_FALSE(f->TryUpgrade());
    EXPECT_EQ(f->Level(), 25);
    // A floor not built cannot be upgraded even at price 0.
    EXPECT_FALSE(Floor(3)->TryUpgrade());
}

TEST_F(FloorStateTest, PrestigeResetsToLevelOneAndDoublesTheGain) {
    FloorInfo *f = Floor(3);
    f->UpgradeSuccess();
    double before = f->gain;
    f->SetLevel(10);
    f->RefreshData();
    f->PrestigeUpgrade();
    EXPECT_EQ(f->Level(), 1);
    EXPECT_EQ(f->PrestigeLv(), 1);
    EXPECT_DOUBLE_EQ(f->gain, 2 * before);
    EXPECT_EQ(bus.Count(SendType::FloorPrestigeUpgrade), 1u);
    EXPECT_TRUE(log.Has(host::LogLevel::Info, "analytics design PrestigeUp:0003_001"));
}

TEST_F(FloorStateTest, ProgressReloadsFromTheStore) {
    SetGold(1e6);
    Floor(1)->TryUnlock(false, false);
    Floor(1)->TryUpgrade();
    Floor(3)->UpgradeSuccess();
    Floor(3)->PrestigeUpgrade();
    Floor(2)->TryUnlock(false, false); // countdown starts
    Play(600);                         // complete, but not opened
    ASSERT_EQ(Floor(2)->State, FloorState::CompleteCutDown);
    FactoryMgr::Instance().Init(); // a restart
    EXPECT_EQ(Floor(1)->Level(), 2);
    EXPECT_EQ(Floor(1)->State, FloorState::Unlock);
    EXPECT_EQ(Floor(3)->PrestigeLv(), 1);
    EXPECT_DOUBLE_EQ(Floor(3)->CurPrestigeProfit, 2.0);
    // A completed countdown reloads as waiting and completes at the next check.
    EXPECT_EQ(Floor(2)->State, FloorState::WaitCutDown);
    Play(1);
    EXPECT_EQ(Floor(2)->State, FloorState::CompleteCutDown);
    EXPECT_EQ(Floor(4)->State, FloorState::Lock);
}

TEST_F(FloorStateTest, BadStoredUnlockTimeReadsAsNoCountdown) {
    LocalSave::SetString("FLOOR_UNLOCK_TIME_2_1", "soon");
    FactoryMgr::Instance().Init();
    EXPECT_EQ(Floor(2)->UnlockTime(), 0);
    EXPECT_EQ(Floor(2)->State, FloorState::Lock);
}
