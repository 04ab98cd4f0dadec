// The factory: cash rounding, collecting, the next floor to build, offline
// credit, unlock-all and the affordable-floor badge.
#include "EconomyFixture.h"
#include "economy/BoostInfo.h"
#include "economy/BoostTimer.h"
#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "framework/SettingsMgr.h"
#include "framework/TimeMgr.h"

using namespace economytest;

namespace {

// Exercises single factories once the managers are running: how cash is rounded, collected and
// stored, which floor comes next, and what a factory earns online and offline. SetUp starts the
// managers on an empty store, so factory 1 is the one on screen and no floor is built. Tests of
// reloading change the store and then call FactoryMgr's Init again, which stands for a restart.
// The last test needs no fixture, as it only compares key texts.
struct FactoryTest : EconomyTest {
    BusRecorder bus{SendType::FactoryCoinChange, SendType::MissionValueAdd, SendType::UnlockAllView};
    void SetUp() override {
        EconomyTest::SetUp();
        InitManagers();
    }
};

} // namespace

TEST_F(FactoryTest, CoinRoundsToEvenAfterTheBoostMultiplier) {
    // An uneven multiple produces exact halves, the only amounts where rounding to even differs
    // from rounding up.
    BoostMgr::Instance().GetTimer(BoostType::Boost_x2)->multiple = 2.5f;
    // A boost counts in the total multiplier only while it has time left, so some must be added
    // first.
    BoostMgr::Instance().AddTime(BoostType::Boost_x2, 100);
    ASSERT_EQ(BoostMgr::Instance().GetTotalMul(), 2.5f);
    FactoryInfo *f = Factory(1);
    f->AddCoin(10);
    EXPECT_EQ(f->Coin(), 25);
    f->SetCoin(0);
    f->AddCoin(1);
    EXPECT_EQ(f->Coin(), 2); // 2.5 rounds to even
    // The multiplier applies to the added amount and not to the cash already there: 2 + 1 x 2.5 =
    // 4.5. Multiplying the sum would give 7.5 and end at 8.
    f->AddCoin(1);
    EXPECT_EQ(f->Coin(), 4); // 4.5 rounds to even
    // The message names the factory, not the amount.
    EXPECT_EQ(bus.Last(SendType::FactoryCoinChange)->args[0].AsInt(), 1);
}

TEST_F(FactoryTest, CoinSetterRoundsEveryWrite) {
    struct Case {
        double value, coin;
    };
    // The halves go to the even neighbour in both directions. 1e15 + 0.5 can still be held exactly
    // by a double, so that row tests the rounding and not a lost fraction.
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {10.4, 10}, {10.6, 11}, {-2.5, -2}, {1e15 + 0.5, 1e15}};
    for (const Case &c : cases) {
        Factory(2)->SetCoin(c.value);
        EXPECT_EQ(Factory(2)->Coin(), c.coin) << c.value;
    }
    // Factory 2 is not on screen: no message.
    EXPECT_EQ(bus.Count(SendType::FactoryCoinChange), 0u);
}

TEST_F(FactoryTest, CollectMovesTheCashIntoTheWalletEvenWhenZero) {
    FactoryInfo *f = Factory(1);
    // Collecting an empty factory still reports an Earn of 0 to the missions.
    f->CollectCoin();
    auto *earn = bus.Last(SendType::MissionValueAdd);
    ASSERT_NE(earn, nullptr);
    EXPECT_EQ(earn->args[0].AsEnum<MissionType>(), MissionType::Earn);
    EXPECT_EQ(earn->args[1].AsDouble(), 0.0);
    f->SetCoin(1234);
    f->CollectCoin();
    // The wallet started empty and no boost runs, so the cash arrives unchanged.
    EXPECT_EQ(Gold(), 1234);
    EXPECT_EQ(f->Coin(), 0);
}

// A kill right after a collect (before the next periodic save) must not find the cash both in
// the wallet and still waiting in the factory.
TEST_F(FactoryTest, ACollectStoresTheEmptiedFactoryWithTheWallet) {
    FactoryInfo *f = Factory(2);
    f->SetCoin(500);
    f->SaveData(); // the periodic save
    f->CollectCoin();
    // No SaveGame is sent after the collect, so both texts must have been written by CollectCoin
    // itself. If only the wallet were stored, the restart below would bring the 500 back.
    EXPECT_EQ(LocalSave::GetString(SaveKeys::GOLD, ""), "500");
    EXPECT_EQ(LocalSave::GetString(SaveKeys::FactoryCoin(2), ""), "0");
    FactoryMgr::Instance().Init(); // the restart reads only the store
    EXPECT_EQ(Factory(2)->Coin(), 0);
}

TEST_F(FactoryTest, CashIsStoredAsWholeNumberTextAndReloaded) {
    // Rounded to 13 by the setter, before anything is saved.
    Factory(3)->SetCoin(12.6);
    Factory(3)->SaveData();
    EXPECT_EQ(LocalSave::GetString("Factory_FACTORY_COIN_KEY3", ""), "13");
    // Text that is no number reads as 0, the same as the key that factory 1 does not have at all.
    LocalSave::SetString("Factory_FACTORY_COIN_KEY2", "lots");
    FactoryMgr::Instance().Init();
    EXPECT_EQ(Factory(3)->Coin(), 13);
    EXPECT_EQ(Factory(2)->Coin(), 0);
    EXPECT_EQ(Factory(1)->Coin(), 0);
}

TEST_F(FactoryTest, LastFloorToBuildAndLastBuilt) {
    FactoryInfo *f = Factory(1);
    // The flag picks the side: false gives the first floor still to build, true the last one
    // built, and nullptr means there is none.
    EXPECT_EQ(f->GetLastFloor(false), Floor(1));
    EXPECT_EQ(f->GetLastFloor(true), nullptr);
    EXPECT_FALSE(f->IsUnlock());
    Floor(1)->UpgradeSuccess();
    Floor(2)->UpgradeSuccess();
    EXPECT_TRUE(f->IsUnlock());
    EXPECT_EQ(f->GetLastFloor(false), Floor(3));
    EXPECT_EQ(f->GetLastFloor(true), Floor(2));
    // Brings the floors still unbuilt, 3 to 10, to level 1.
    f->UnlockAll();
    EXPECT_TRUE(f->IsCompleted());
    EXPECT_EQ(f->GetLastFloor(false), nullptr);
    EXPECT_EQ(f->GetLastFloor(true), Floor(10));
    EXPECT_EQ(Floor(2)->Level(), 1); // already built: left alone
    bus.Clear();
    f->UnlockAll();
    // A repeated call has nothing left to build but still posts its view message.
    EXPECT_EQ(bus.Count(SendType::UnlockAllView), 1u);
    EXPECT_EQ(Floor(10)->Level(), 1);
}

TEST_F(FactoryTest, IncomePerSecondSumsBuiltFloors) {
    FactoryInfo *f = Factory(1);
    EXPECT_EQ(f->FloorsPerSecondIncome, 0);
    Floor(1)->UpgradeSuccess(); // 20 per 2 s
    Floor(2)->UpgradeSuccess(); // 200 per 2 s
    EXPECT_DOUBLE_EQ(f->FloorsPerSecondIncome, 110);
    // The other factories have no built floors and no speed boost runs, so the total equals this
    // factory's sum.
    EXPECT_DOUBLE_EQ(FactoryMgr::Instance().FactorysPerSecondIncome(), 110);
}

TEST_F(FactoryTest, OfflineCreditUsesTheRewardShareAndTheBoost) {
    FactoryInfo *f = Factory(1);
    f->OffTimeGain(100); // nothing built: nothing
    EXPECT_EQ(f->Coin(), 0);
    Floor(1)->UpgradeSuccess(); // 10 per second
    // With a floor built, the zero must now come from the time and not from a missing income.
    f->OffTimeGain(0);
    EXPECT_EQ(f->Coin(), 0);
    f->OffTimeGain(300);
    EXPECT_EQ(f->Coin(), 300); // 10 x 300 x 0.1
}

TEST_F(FactoryTest, BadgeCountsAffordableFloors) {
    FactoryInfo *f = Factory(1);
    // The wallet is empty, so only a price of 0 can count.
    EXPECT_EQ(f->GetCanUpgradeCount(), 1); // floor 1 is free to build
    Floor(1)->UpgradeSuccess();
    EXPECT_EQ(f->GetCanUpgradeCount(), 0); // 240 for level 2, 14000 for floor 2
    SetGold(240);
    EXPECT_EQ(f->GetCanUpgradeCount(), 1);
    SetGold(14000);
    // Each price is compared with the whole wallet on its own: 240 and 14000 both fit into 14000,
    // although buying both would take 14240.
    EXPECT_EQ(f->GetCanUpgradeCount(), 2);
}

TEST(StoreKeyNames, EachOwnerNamesItsKeysByTheCatalogueTexts) {
    // Stored values are found by these exact texts. If one changed, existing saves would read as
    // if the value had never been written.
    const std::pair<std::string_view, std::string_view> names[] = {
        {CurrencyMgr::GOLD, "Gold"},
        {CurrencyMgr::DIAMOND_KEY, "Diamond"},
        {FactoryMgr::CURRENT_FACTORY_ID_KEY, "CURRENT_FACTORY_ID_KEY"},
        {FactoryMgr::CUR_WORLD_ID_KEY, "CUR_WORLD_ID_KEY"},
        {FactoryInfo::FACTORY_COIN_KEY, "FACTORY_COIN_KEY"},
        {FloorInfo::FLOOR_LEVEL, "FLOOR_LEVEL"},
        {FloorInfo::FLOOR_UNLOCK_TIME, "FLOOR_UNLOCK_TIME"},
        {FloorInfo::FLOOR_PRESTIGE_LEVEL, "FLOOR_PRESTIGE_LEVEL"},
        {OfflineMgr::OFFLINE_DATE_KEY, "OfflineDate"},
        {BoostInfo::BOOST_BACKPACK_KEY, "BoostBackpack_"},
        {BoostTimer::TOTAL_TIME_KEY, "BoostTotalTime_"},
        {BoostTimer::LAST_TIME_KEY, "BoostLastTime_"},
        {TimeMgr::COUNT_MINUTE_KEY, "CountMinute"},
        {SettingsMgr::MUSIC_KEY, "OpenMusic"},
        {SettingsMgr::VIRATE_KEY, "OpenVirate"},
    };
    for (const auto &[name, text] : names) {
        EXPECT_EQ(name, text);
    }
    EXPECT_EQ(SaveKeys::FactoryCoin(3), "Factory_FACTORY_COIN_KEY3");
    // The parts are the floor's number across all factories, then the factory: floor 12 in factory
    // 2.
    EXPECT_EQ(SaveKeys::FloorLevel(12, 2), "FLOOR_LEVEL_12_2");
    EXPECT_EQ(SaveKeys::BoostBackpack(4), "BoostBackpack_4");
}
