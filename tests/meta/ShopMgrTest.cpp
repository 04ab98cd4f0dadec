// The shop: purchase conditions, prices and what a purchase pays.
#include "MetaFixture.h"

#include "economy/CurrencyMgr.h"
#include "host/Log.h"
#include "meta/ShopMgr.h"
#include "refdata/RefBoost.h"
#include "refdata/RefShop.h"

namespace {

// Checks when an item can be bought and what the purchase charges, pays and announces. The tests
// set a balance, ask CanUnLock and then call UnLock, reading the outcome from the wallet, the
// returned text and the bus. Param is read according to the UnLockType: a diamond price, a gold
// balance to hold or a task id. For a TimeWarp, Value is the number of seconds of income it is
// worth.
constexpr std::string_view SHOP = "shop\n"
                                  "ItemId\tUnLockType\tItemType\tParam\tValue\tDesc\n"
                                  "1\tDiamond\tTimeWarp\t20\t3600\t1 Hour\n"
                                  "2\tGold\tTimeWarp\t500\t60\tGold warp\n"
                                  "3\tTask\tTimeWarp\t7\t60\tTask warp\n"
                                  "4\tAD\tTimeWarp\t0\t60\tAd warp\n"
                                  "5\tNone\tTimeWarp\t0\t60\tFree warp\n";

class ShopMgrTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        LoadTable<RefShop>(SHOP);
        wallet.Init();
        shop.Init();
    }
    ShopMgr &shop = ShopMgr::Instance();
    CurrencyMgr &wallet = CurrencyMgr::Instance();
};

TEST_F(ShopMgrTest, DiamondItemAtExactlyThePrice) {
    BusRecorder bus{SendType::UnLockItemSuccess};
    ShopItemInfo *warp = shop.GetItemInfo(1);
    // 19 is one short and 20 is exactly enough, so the comparison includes equality.
    wallet.SetDiamond(19);
    EXPECT_FALSE(warp->CanUnLock());
    wallet.SetDiamond(20);
    ASSERT_TRUE(warp->CanUnLock());
    // No income yet: the warp pays 0 cash and still costs its price.
    EXPECT_EQ(warp->UnLock(), "Get 0 Cash!");
    EXPECT_EQ(wallet.Diamond(), 0);
    EXPECT_EQ(bus.Count(SendType::UnLockItemSuccess), 1u);
    // The message carries the state Lock even though the purchase succeeded.
    EXPECT_EQ(bus.Last(SendType::UnLockItemSuccess)->args[0].AsEnum<ShopItemState>(), ShopItemState::Lock);
}

TEST_F(ShopMgrTest, GoldItemChecksTheBalanceWithoutCharging) {
    ShopItemInfo *warp = shop.GetItemInfo(2);
    wallet.SetGold(499);
    EXPECT_FALSE(warp->CanUnLock());
    wallet.SetGold(500);
    // The balance is exactly the required 500, so a charge in one round would make CanUnLock fail
    // in the next.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(warp->CanUnLock());
        warp->UnLock();
    }
    EXPECT_EQ(wallet.Gold(), 500);
}

TEST_F(ShopMgrTest, UnsupportedConditionsAreNeverMet) {
    host::LogCapture log;
    EXPECT_FALSE(shop.GetItemInfo(3)->CanUnLock());
    // The 7 is the item's Param, taken as a task id. Both unsupported conditions log an error and
    // answer false.
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "taskinfo is null:7"));
    EXPECT_FALSE(shop.GetItemInfo(4)->CanUnLock());
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "not define type:AD"));
    EXPECT_TRUE(shop.GetItemInfo(5)->CanUnLock());
}

TEST_F(ShopMgrTest, ItemsAreGroupedByKind) {
    EXPECT_EQ(shop.GetTypeList(ItemType::TimeWarp).size(), 5u);
    // A kind without items gives an empty list, but an unknown id gives null, so callers must
    // check the pointer.
    EXPECT_TRUE(shop.GetTypeList(ItemType::Boost).empty());
    EXPECT_EQ(shop.GetItemInfo(42), nullptr);
    BusRecorder bus{SendType::UseItemChange};
    // Item 3 cannot be unlocked in this table, yet it can be set as the item in use.
    shop.SetUseItemId(3);
    EXPECT_EQ(shop.UseItemId(), 3);
    EXPECT_EQ(bus.Last(SendType::UseItemChange)->args[0].AsInt(), 3);
}

TEST_F(ShopMgrTest, IncomeSecondsOfWarpsAndBoosts) {
    LoadTable<RefBoost>("boost\n"
                        "Index\tBoostType\tMultiple\tTime\tIconStr\n"
                        "1\tBoost_x2\t2\t600\tb\n"
                        "2\tBoost_x10\t10\t60\tb\n");
    // For a Boost, Value is the Index of a row in the boost table and not a number of seconds.
    LoadTable<RefShop>("shop\n"
                       "ItemId\tUnLockType\tItemType\tParam\tValue\tDesc\n"
                       "1\tDiamond\tTimeWarp\t20\t3600\tWarp\n"
                       "2\tDiamond\tBoost\t20\t1\tx2\n"
                       "3\tDiamond\tBoost\t20\t2\tx10\n"
                       "4\tDiamond\tBoost\t20\t9\tno such boost\n");
    // The second Init rebuilds the items from the new table, so ids 2 to 4 now mean boosts.
    shop.Init();
    // A boost is worth what it adds over the income without it: x2 doubles, so
    // only one of its two incomes counts; an unknown boost row is worth nothing.
    const std::pair<int, double> cases[] = {{1, 3600}, {2, 600}, {3, 540}, {4, 0}};
    for (auto [id, seconds] : cases) {
        ASSERT_NE(shop.GetItemInfo(id), nullptr) << id;
        EXPECT_DOUBLE_EQ(shop.GetItemInfo(id)->GetIncomeSeconds(), seconds) << id;
    }
}

} // namespace
