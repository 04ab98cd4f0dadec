// Bad data never crashes: missing owners, rows and factories are logged with
// the game's own messages and yield neutral values.
#include "EconomyFixture.h"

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
