// Bad data never crashes: missing owners, rows and factories are logged with
// the game's own messages and yield neutral values.
#include "EconomyFixture.h"
#include "framework/LocalSave.h"

#include <cmath>

using namespace economytest;

namespace {
struct FailureLogTest : EconomyTest {
    void SetUp() override {
        EconomyTest::SetUp();
        InitManagers();
    }
};
} // namespace

TEST_F(FailureLogTest, FloorWithoutFactoryLogsInsteadOfCrediting) {
    FloorInfo orphan(nullptr, RefFloor::cacheMap.Find(1));
    orphan.UpgradeSuccess();
    orphan.AddCoin();
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "Factory Info is null!"));
    host::Services::Get().Time().Advance(5);
    orphan.Update(1); // cannot produce without a factory pool
    EXPECT_TRUE(orphan.productInfoList.empty());
}

TEST_F(FailureLogTest, EmptyFactoryIsNeverOpen) {
    FactoryInfo empty(42, {});
    EXPECT_FALSE(empty.IsUnlock());
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "floorDic count is Error!"));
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
    mgr.SetCurFactoryID(12);
    EXPECT_EQ(mgr.GetCurrentFactory(), nullptr);
    EXPECT_EQ(mgr.GetUnlcokFloorCount(), 0);
    EXPECT_FALSE(mgr.IsLastFloorCanUnlock());
    EXPECT_EQ(mgr.GetNextFactoryID(true), 0);
    Frame(1); // nothing to advance for the missing factory, nothing breaks
}

TEST_F(FailureLogTest, NoWorldRowGivesThePortalOfTheFirstWorld) {
    RefWorld::cacheMap.Clear();
    FactoryMgr::Instance().Init();
    EXPECT_EQ(FactoryMgr::Instance().GetPortalID(), 100);
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "refWorld is Null"));
    EXPECT_EQ(FactoryMgr::Instance().GetWorldID(5), 0);
    EXPECT_FALSE(FactoryMgr::Instance().IsCanPortal());
}

TEST_F(FailureLogTest, WithoutAWindowManagerTheOfflineWindowIsOnlyLogged) {
    OfflineMgr::Instance().OnPause(true);
    clock->Advance(120);
    OfflineMgr::Instance().OnPause(false);
    EXPECT_TRUE(log.Has(host::LogLevel::Info, "no window manager installed: OpenWindow OfflineWindow"));
}

TEST_F(FailureLogTest, OverflowingCashIsRefused) {
    Factory(1)->SetCoin(500);
    Factory(1)->AddCoin(1e308 * 10);
    EXPECT_EQ(Factory(1)->Coin(), 500);
    Factory(1)->SetCoin(std::nan(""));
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
    EXPECT_EQ(mgr.GetPointCount(), 2147483647);
    EXPECT_EQ(mgr.GetNextFactoryID(false), 0);
    mgr.EnterNextWorld();
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "error RefWorld key:2147483648"));
    EXPECT_EQ(mgr.CurWorldID(), 2147483647);

    LoadText<RefFloor>("floors\nFloorID\tFactory\tGrindRate\tUnlockTime\n"
                       "-2147483648\t1\t1\t0\n2147483647\t1\t1\t0\n");
    FactoryInfo far(1, {RefFloor::cacheMap.Find(-2147483648), RefFloor::cacheMap.Find(2147483647)});
    FloorInfo *low = far.GetFloorInfoFromID(-2147483648);
    EXPECT_EQ(low->GetUnlockCost(), 0); // no row before the first number
    EXPECT_EQ(low->GetFloorIndex(), -9);
    EXPECT_EQ(far.GetFloorInfoFromID(2147483647)->GetFloorIndex(), 6);
}
