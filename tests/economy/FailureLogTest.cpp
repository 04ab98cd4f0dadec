// Bad data never crashes: missing owners, rows and factories are logged with
// the game's own messages and yield neutral values.
#include "EconomyFixture.h"
#include "framework/LocalSave.h"

#include <cmath>

using namespace economytest;

namespace {
// Feeds the economy damaged or missing data and checks two things together: the log line that
// names the problem and the neutral value that play continues with. SetUp starts the managers on
// good data. A test that needs bad tables or bad saves puts them in place afterwards and runs the
// startup again, since that is when stored values are read and corrected. The later tests push
// numbers to the ends of their types, where plain arithmetic would wrap or turn into infinity.
struct FailureLogTest : EconomyTest {
    void SetUp() override {
        EconomyTest::SetUp();
        InitManagers();
    }
};
} // namespace

TEST_F(FailureLogTest, FloorWithoutFactoryLogsInsteadOfCrediting) {
    // Has a valid row but no owner, so only the missing factory can cause the log line.
    FloorInfo orphan(nullptr, RefFloor::cacheMap.Find(1));
    orphan.UpgradeSuccess();
    orphan.AddCoin();
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "Factory Info is null!"));
    // Goes well past the 2 s interval of level 1, so an item would be due and the empty list
    // cannot be blamed on too little time.
    host::Services::Get().Time().Advance(5);
    orphan.Update(1); // cannot produce without a factory pool
    EXPECT_TRUE(orphan.productInfoList.empty());
}

TEST_F(FailureLogTest, EmptyFactoryIsNeverOpen) {
    FactoryInfo empty(42, {});
    EXPECT_FALSE(empty.IsUnlock());
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "floorDic count is Error!"));
    // Completed means that no floor is left to build, which also holds for a factory without
    // floors, even though it does not count as open.
    EXPECT_TRUE(empty.IsCompleted());
    EXPECT_EQ(empty.GetLastFloor(false), nullptr);
    EXPECT_EQ(empty.GetFloorInfoFromID(1), nullptr);
}

TEST_F(FailureLogTest, MissingRowsAndFactoriesAreLogged) {
    FactoryMgr &mgr = FactoryMgr::Instance();
    EXPECT_EQ(mgr.GetMapFromID(77), nullptr);
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "error RefMap key:77"));
    EXPECT_EQ(mgr.GetFacotryInfoFromID(12), nullptr);
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "FactoryInfo is null: 12"));
    // The setter accepts a number that has no factory; the calls after it have to cope with the
    // null result.
    mgr.SetCurFactoryID(12);
    EXPECT_EQ(mgr.GetCurrentFactory(), nullptr);
    EXPECT_EQ(mgr.GetUnlcokFloorCount(), 0);
    EXPECT_FALSE(mgr.IsLastFloorCanUnlock());
    EXPECT_EQ(mgr.GetNextFactoryID(true), 0);
    Frame(1); // nothing to advance for the missing factory, nothing breaks

    // A level without a product row is reported like every other missing record,
    // and the floor produces at the base speed.
    LoadText<RefProduct>("speeds\nLv\tSpeed\n1\t1\n");
    // The replaced table still has a row for level 1, so this upgrade logs nothing and the next
    // one, to level 2, is the first to miss.
    Floor(1)->UpgradeSuccess();
    EXPECT_FALSE(log.Has(host::LogLevel::Error, "error RefProduct key:1"));
    Floor(1)->UpgradeSuccess();
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "error RefProduct key:2"));
    // A missing speed must not end up as a zero or endless interval, either of which would spoil
    // the income figure.
    EXPECT_GT(Floor(1)->GetPerSecondIncome(), 0);
}

TEST_F(FailureLogTest, NoWorldRowGivesThePortalOfTheFirstWorld) {
    RefWorld::cacheMap.Clear();
    // SetUp already started with the full table, so the manager has to look its world up again
    // after the clearing.
    FactoryMgr::Instance().Init();
    EXPECT_EQ(FactoryMgr::Instance().GetPortalID(), 100);
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "refWorld is Null"));
    // With no rows there is no last world to fall back on, so the answer is 0, unlike a factory
    // number beyond the existing worlds.
    EXPECT_EQ(FactoryMgr::Instance().GetWorldID(5), 0);
    EXPECT_FALSE(FactoryMgr::Instance().IsCanPortal());
}

TEST_F(FailureLogTest, WithoutAWindowManagerTheOfflineWindowIsOnlyLogged) {
    OfflineMgr::Instance().OnPause(true);
    // Two minutes away are enough for the return to ask for the offline window.
    clock->Advance(120);
    OfflineMgr::Instance().OnPause(false);
    EXPECT_TRUE(log.Has(host::LogLevel::Info, "no window manager installed: OpenWindow OfflineWindow"));
}

TEST_F(FailureLogTest, OverflowingCashIsRefused) {
    Factory(1)->SetCoin(500);
    // 1e308 x 10 exceeds the range of a double and becomes infinity. Once stored, it could never
    // be brought back to a real amount by adding or subtracting.
    Factory(1)->AddCoin(1e308 * 10);
    EXPECT_EQ(Factory(1)->Coin(), 500);
    Factory(1)->SetCoin(std::nan(""));
    // NaN is refused in the same way: the old cash stays, where a reset to 0 would cost the player
    // 500.
    EXPECT_EQ(Factory(1)->Coin(), 500);
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "Factory 1 cash is not a number; kept"));
}

TEST_F(FailureLogTest, NumbersAtTheEndsOfTheIntRangeDoNotWrap) {
    // Table cells and stored numbers are data: one step past the int range must not wrap round.
    LoadText<RefWorld>("worlds\nIndex\tWorldID\tMapName\tStartFactory\tEndFactory\n"
                       "2147483647\t1\tFar\t-2147483648\t2147483647\n");
    LocalSave::SetInt("CUR_WORLD_ID_KEY", 2147483647);
    LocalSave::SetInt("CURRENT_FACTORY_ID_KEY", -2147483648);
    FactoryMgr &mgr = FactoryMgr::Instance();
    mgr.Init();
    // Last minus first plus 1 is 4294967296 here, which is held at the largest int.
    EXPECT_EQ(mgr.GetPointCount(), 2147483647);
    // The current factory is the world's first, and one less than its number would no longer fit
    // into an int.
    EXPECT_EQ(mgr.GetNextFactoryID(false), 0);
    mgr.EnterNextWorld();
    // The next index is computed in a wider type, so the log shows 2147483648 and not a negative
    // number.
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "error RefWorld key:2147483648"));
    EXPECT_EQ(mgr.CurWorldID(), 2147483647);

    LoadText<RefFloor>("floors\nFloorID\tFactory\tGrindRate\tUnlockTime\n"
                       "-2147483648\t1\t1\t0\n2147483647\t1\t1\t0\n");
    FactoryInfo far(1, {RefFloor::cacheMap.Find(-2147483648), RefFloor::cacheMap.Find(2147483647)});
    FloorInfo *low = far.GetFloorInfoFromID(-2147483648);
    EXPECT_EQ(low->GetUnlockCost(), 0); // no row before the first number
    // The index is (FloorID - 1) % 10, taken in a wider type. The remainder keeps the sign of the
    // dividend, so -2147483649 gives -9.
    EXPECT_EQ(low->GetFloorIndex(), -9);
    EXPECT_EQ(far.GetFloorInfoFromID(2147483647)->GetFloorIndex(), 6);
}

TEST_F(FailureLogTest, DamagedSaveValuesReadAsNeutral) {
    LocalSave::SetString("Gold", "NaN");
    // Looks like a number but is too large for a double, so it reads as infinity.
    LocalSave::SetString("Diamond", "1e400");
    LocalSave::SetString("Factory_FACTORY_COIN_KEY1", "-Infinity");
    LocalSave::SetInt("BoostBackpack_1", 2147483647);
    LocalSave::SetString("BoostTotalTime_Boost_x2", "9223372036854775807");
    LocalSave::SetString("BoostLastTime_Boost_x2", "-9223372036854775808");
    // Starts the managers again so that they read the damaged values written above.
    InitManagers();
    CurrencyMgr &wallet = CurrencyMgr::Instance();
    EXPECT_EQ(wallet.Gold(), 0);
    EXPECT_EQ(wallet.Diamond(), 0);
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "Gold stored a non-finite amount; read as 0"));
    // NaN plus 5 would still be NaN, so reading it as 0 is what lets the wallet recover.
    wallet.AddCoin(5); // the wallet still takes writes
    EXPECT_EQ(wallet.Gold(), 5);
    EXPECT_EQ(Factory(1)->Coin(), 0);
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "Factory 1 stored cash is not a number; read as 0"));
    BoostMgr::Instance().AddBoost(1, false, false);
    // The backpack already holds the largest int, so one more has to be dropped.
    EXPECT_EQ(BoostMgr::Instance().GetInfo(1)->BoostBackpack(), 2147483647); // full, not wrapped negative
    // A boost that ends at the end of time keeps running; its save point lies before any.
    BoostTimer *x2 = BoostMgr::Instance().GetTimer(BoostType::Boost_x2);
    EXPECT_TRUE(x2->inUse);
    // Adding to a time that is already at the maximum stays there; a wrapped sum would be negative
    // and end the boost.
    x2->AddTime(600);
    EXPECT_EQ(x2->TotalTime(), INT64_MAX);
    EXPECT_EQ(x2->GetChange(), INT64_MAX);
    ASSERT_EQ(BoostMgr::Instance().GetUseTimeDic().size(), 1u);
    EXPECT_EQ(BoostMgr::Instance().GetUseTimeDic()[0].second, INT64_MAX);
    Send::SendMsg(SendType::SaveGame); // the damaged cash text is replaced
    EXPECT_EQ(LocalSave::GetString("Factory_FACTORY_COIN_KEY1", ""), "0");
}

TEST_F(FailureLogTest, OutOfRangeSaveValuesAreClampedAndNamed) {
    struct Case {
        const char *key;
        const char *stored; // an int key when `asInt`, else text
        bool asInt;
        const char *line;
    };
    // Every row is readable but outside its allowed range, and the value goes to the nearest
    // limit: 26 becomes level 25, -4 becomes 0. The prestige limit of floor 2 is 2. -1e308 is
    // finite, so it is reported as out of range and not as "not a number".
    const Case cases[] = {
        {"FLOOR_LEVEL_1_1", "2147483647", true, "FLOOR_LEVEL_1_1 out of range: 2147483647, read as 25"},
        {"FLOOR_LEVEL_2_1", "26", true, "FLOOR_LEVEL_2_1 out of range: 26, read as 25"},
        {"FLOOR_LEVEL_3_1", "-4", true, "FLOOR_LEVEL_3_1 out of range: -4, read as 0"},
        {"FLOOR_PRESTIGE_LEVEL_2_1", "40", true, "FLOOR_PRESTIGE_LEVEL_2_1 out of range: 40, read as 2"},
        {"FLOOR_UNLOCK_TIME_4_1", "-9223372036854775808", false,
         "FLOOR_UNLOCK_TIME_4_1 out of range: -9223372036854775808, read as 0"},
        {"Gold", "-5000", false, "Gold out of range: -5000, read as 0"},
        {"Diamond", "-1", false, "Diamond out of range: -1, read as 0"},
        {"Factory_FACTORY_COIN_KEY1", "-1e308", false,
         "Factory_FACTORY_COIN_KEY1 out of range: -1e+308, read as 0"},
        {"BoostBackpack_1", "-3", true, "BoostBackpack_1 out of range: -3, read as 0"},
        {"OfflineDate", "-100", false, "OfflineDate out of range: -100, read as 0"},
        {"CURRENT_FACTORY_ID_KEY", "3", true, "CURRENT_FACTORY_ID_KEY out of range: 3, read as 2"},
    };
    for (const Case &c : cases) {
        if (c.asInt) {
            // The value has to be stored in the kind its key uses, since ints and texts are
            // written by different calls.
            LocalSave::SetInt(c.key, std::stoi(c.stored));
        } else {
            LocalSave::SetString(c.key, c.stored);
        }
    }
    // One start reads all the damaged keys together, so a bad value must not stop the following
    // ones from being corrected.
    InitManagers();
    for (const Case &c : cases) {
        EXPECT_TRUE(log.Has(host::LogLevel::Error, std::string("Save key ") + c.line)) << c.key;
    }
    EXPECT_EQ(Floor(1)->Level(), 25);
    EXPECT_TRUE(Floor(1)->IsMax());
    EXPECT_EQ(Floor(2)->Level(), 25);
    EXPECT_EQ(Floor(2)->PrestigeLv(), 2);
    EXPECT_TRUE(Floor(2)->IsPrestigeMax());
    EXPECT_EQ(Floor(3)->Level(), 0);
    // The state follows from the corrected level: level 0 means the floor is not built.
    EXPECT_EQ(Floor(3)->State, FloorState::Lock);
    EXPECT_EQ(Floor(4)->State, FloorState::Lock) << "no countdown from before 1970";
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 0);
    EXPECT_EQ(Factory(1)->Coin(), 0);
    EXPECT_EQ(BoostMgr::Instance().GetInfo(1)->BoostBackpack(), 0);
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 2)
        << "the last factory of world 100, not one of the next";
    // Still a game: the income is a finite figure, earnings and purchases work.
    EXPECT_TRUE(std::isfinite(FactoryMgr::Instance().FactorysPerSecondIncome()));
    EXPECT_GT(FactoryMgr::Instance().FactorysPerSecondIncome(), 0);
    Floor(1)->AddCoin();
    EXPECT_GT(Factory(1)->Coin(), 0);
    Factory(1)->CollectCoin();
    // Enough for floor 3, which costs 10^4 x 2 x 4 = 80000.
    SetGold(1e6);
    EXPECT_TRUE(Floor(3)->TryUnlock(false, false));
    Send::SendMsg(SendType::SaveGame); // the clamped cash replaces the damaged text
    EXPECT_EQ(LocalSave::GetString("Factory_FACTORY_COIN_KEY1", ""), "0");
}
