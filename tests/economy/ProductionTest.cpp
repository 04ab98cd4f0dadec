// Production timing with short and long frames, the speed multiplier, items on
// the belt, their arrival message and the per-factory pool with SID reuse.
#include "EconomyFixture.h"
#include "economy/EconomyBonuses.h"

#include <cmath>

using namespace economytest;

namespace {

// Follows an item from production on floor 1, along the belt, to its arrival message and back into
// the factory's pool. Set-up opens the free first floor and then clears the recorder, so counts
// start after the opening's own messages. Most tests move time through Step, which drives this one
// floor directly instead of running whole frames. Items are pooled objects, so a pointer to one
// stays usable after it arrives, but its state and floor are reset.
struct ProductionTest : EconomyTest {
    BusRecorder bus{SendType::ProductMoveComplete, SendType::ProductInfoChange, SendType::AddAchievement,
                    SendType::FloorEarnCoin, SendType::FactoryCoinChange};
    FloorInfo *floor = nullptr;
    void SetUp() override {
        EconomyTest::SetUp();
        InitManagers();
        floor = Floor(1);
        floor->TryUnlock(false, false); // productTime 2 s
        bus.Clear();
    }
    void Step(float dt, float speedMul = 1) {
        // The clock moves first because Update is given just the multiplier and takes the elapsed
        // time from the time service.
        host::Services::Get().Time().Advance(dt);
        floor->Update(speedMul);
    }
};

} // namespace

TEST_F(ProductionTest, ShortFramesProduceOnTheFourthFrame) {
    for (int i = 1; i <= 3; ++i) {
        Step(0.5f);
        EXPECT_TRUE(floor->productInfoList.empty()) << "frame " << i;
    }
    Step(0.5f);
    ASSERT_EQ(floor->productInfoList.size(), 1u);
    EXPECT_EQ(bus.Count(SendType::AddAchievement), 1u);
    auto *ach = bus.Last(SendType::AddAchievement);
    EXPECT_EQ(ach->args[0].AsEnum<AchievementType>(), AchievementType::Product);
    EXPECT_EQ(ach->args[1].AsInt(), 1);
    EXPECT_EQ(ach->args[2].AsInt(), 1);
    EXPECT_EQ(bus.Count(SendType::ProductInfoChange), 1u); // factory 1 is on screen
}

TEST_F(ProductionTest, LongFramesProduceOneItemPerFrameAndDropTheExcess) {
    Step(3);
    EXPECT_EQ(bus.Count(SendType::AddAchievement), 1u);
    // The second left over from 3 - 2 is dropped. If it were carried, the three steps of 3 s would
    // make four items out of 9 s, not three.
    EXPECT_EQ(floor->curTime, 0.0f);
    Step(3);
    Step(3);
    EXPECT_EQ(bus.Count(SendType::AddAchievement), 3u);
    Step(10);
    EXPECT_EQ(bus.Count(SendType::AddAchievement), 4u);
}

TEST_F(ProductionTest, SpeedMultiplierShortensProductionAndTravel) {
    // x3: an item every 2/3 s, and one second on the belt.
    int produced = 0;
    for (int i = 0; i < 30; ++i) {
        Step(0.1f, 3);
    }
    // At x3 a frame of 0.1 s counts as 0.3 s, so an item needs 7 frames and 30 frames give 4. The
    // first two arrive around frames 16 and 23; a third would land on the last frame, where
    // rounding decides, so two is the bound.
    produced = static_cast<int>(bus.Count(SendType::AddAchievement));
    EXPECT_GE(produced, 4);
    EXPECT_LE(produced, 5);
    EXPECT_GE(bus.Count(SendType::ProductMoveComplete), 2u);
}

TEST_F(ProductionTest, ItemArrivesAfterThreeSecondsAndReturnsToThePool) {
    Step(2); // produced, and moved in the same frame
    ASSERT_EQ(floor->productInfoList.size(), 1u);
    ProductInfo *item = floor->productInfoList.front();
    EXPECT_EQ(item->SID, "Product_0");
    EXPECT_EQ(item->State, ItemState::InUse);
    EXPECT_EQ(item->ProductType, ProductType::Egg);
    // The listener still sees the item in use and on its floor.
    bool sawInUse = false;
    // The checks must run inside the callback: once the broadcast is over the item is cleared, and
    // its floor is null.
    BroadcastCallBack probe(this, 99, [&](const MsgArgs &a) {
        ProductInfo *p = a[2].As<ProductInfo>();
        sawInUse = p && p->State == ItemState::InUse && p->FloorInfo == floor && a[1].AsText() == p->SID &&
                   a[0].AsInt() == 1;
    });
    Send::RegisterMsg(SendType::ProductMoveComplete, probe);
    EXPECT_NEAR(item->Progress, 2.0f / 3.0f, 1e-6);
    Step(0.5f);
    EXPECT_NEAR(item->Progress, 2.5f / 3.0f, 1e-6);
    EXPECT_FALSE(sawInUse);
    Step(0.5f);
    EXPECT_TRUE(sawInUse);
    EXPECT_EQ(bus.Count(SendType::ProductMoveComplete), 1u);
    EXPECT_EQ(item->State, ItemState::None);
    EXPECT_EQ(item->FloorInfo, nullptr);
    EXPECT_TRUE(item->IsComplete());
    // The probe captures locals by reference, so it has to be unregistered before the test
    // returns.
    Send::UnregisterMsg(SendType::ProductMoveComplete, probe);
}

TEST_F(ProductionTest, LongFrameOnTheBeltArrivesInThatFrame) {
    FactoryInfo *factory = Factory(1);
    ProductInfo *item = factory->GetProductInfo();
    // SetData marks the item as in use and ties it to the floor. With the list entry added by
    // hand, the item can be updated alone, without the floor producing another.
    item->SetData(floor);
    floor->productInfoList.push_back(item);
    host::Services::Get().Time().Advance(4);
    item->Update(1);
    // Progress is not clamped: 4 s on a 3 s belt reads as 4/3.
    EXPECT_NEAR(item->Progress, 4.0f / 3.0f, 1e-6);
    EXPECT_EQ(bus.Count(SendType::ProductMoveComplete), 1u);
    EXPECT_EQ(item->State, ItemState::None);
    // The item's own Update ends with it off the floor's list, so a loop that updates items from
    // that list must cope with it shrinking.
    EXPECT_TRUE(floor->productInfoList.empty());
    // An idle item ignores updates.
    item->Update(1);
    EXPECT_EQ(bus.Count(SendType::ProductMoveComplete), 1u);
}

TEST_F(ProductionTest, PoolReusesIdleItemsBySID) {
    FactoryInfo *factory = Factory(1);
    ProductInfo *first = factory->GetProductInfo();
    first->SetData(floor);
    ProductInfo *second = factory->GetProductInfo();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->SID, "Product_0");
    EXPECT_EQ(second->SID, "Product_1");
    second->SetData(floor);
    first->ClearData();
    EXPECT_EQ(factory->GetProductInfo(), first);
    EXPECT_EQ(factory->TotalProductList().size(), 2u);
    // The running number wraps from the largest int32 to 0.
    factory->SetSID(2147483646);
    // The first item was idle again, so it is put back to use; with both taken, the pool has to
    // create a third and draw a new number.
    first->SetData(floor);
    ProductInfo *third = factory->GetProductInfo();
    EXPECT_EQ(third->SID, "Product_2147483646");
    // One creation moves the number from 2147483646 straight to 0, so 2147483647 is never used in
    // a SID.
    EXPECT_EQ(factory->SID(), 0);
}

TEST_F(ProductionTest, BeltStaysSmallOverAMinuteOfPlay) {
    for (int i = 0; i < 3600; ++i) {
        Step(1.0f / 60);
    }
    // One item every 2 s, 3 s on the belt: never more than two at once.
    EXPECT_LE(floor->productInfoList.size(), 2u);
    // About 30 items are made in the minute, so a pool of two shows that arrived items are reused.
    EXPECT_LE(Factory(1)->TotalProductList().size(), 2u);
    // Items appear every 2 s from second 2 and arrive 3 s later, which gives about 28 arrivals; 25
    // leaves room for frame rounding.
    EXPECT_GE(bus.Count(SendType::ProductMoveComplete), 25u);
}

TEST_F(ProductionTest, BonusesThatAreNotNumbersCountAsNone) {
    // A damaged research or CEO cell gives a NaN total; the belt must still move and pay.
    EconomyBonuses::SetResearch([](ProfitType) { return NAN; });
    EconomyBonuses::SetCEO([](CEOSkillType) { return INFINITY; });
    EconomyBonuses::SetAchievement([](int) { return NAN; });
    // Sent after the bonuses are set, so that the floor works out its figures again with the bad
    // totals in place.
    Send::SendMsg(SendType::ResearchRefresh);
    for (int i = 0; i < 3600; ++i) {
        Step(1.0f / 60);
    }
    EXPECT_LE(Factory(1)->TotalProductList().size(), 2u);
    // Comparisons with NaN are false, so a NaN that reached the timers could stop items from ever
    // arriving.
    EXPECT_GE(bus.Count(SendType::ProductMoveComplete), 25u);
    EXPECT_DOUBLE_EQ(floor->gain, 20);
    EXPECT_FLOAT_EQ(floor->TotalUnlockTime, 0);
    // The bonus sources are static and would otherwise carry over into later tests.
    EconomyBonuses::SetResearch(nullptr);
    EconomyBonuses::SetCEO(nullptr);
    EconomyBonuses::SetAchievement(nullptr);
}

TEST_F(ProductionTest, GroundItemCreditsTheBoostedGain) {
    BoostMgr::Instance().AddTime(BoostType::Boost_x2, 100);
    floor->AddCoin();
    EXPECT_EQ(Factory(1)->Coin(), 40);
    auto *earn = bus.Last(SendType::FloorEarnCoin);
    ASSERT_NE(earn, nullptr);
    EXPECT_EQ(earn->args[0].AsInt(), 1);
    // The message reports the gain of 20 before the boost, while the factory was credited 20 x 2 =
    // 40.
    EXPECT_EQ(earn->args[1].AsDouble(), 20.0);
    // A factory off screen earns silently.
    bus.Clear();
    Floor(11)->UpgradeSuccess();
    Floor(11)->AddCoin();
    EXPECT_EQ(bus.Count(SendType::FloorEarnCoin), 0u);
    EXPECT_EQ(bus.Count(SendType::FactoryCoinChange), 0u);
    EXPECT_GT(Factory(2)->Coin(), 0);
}
