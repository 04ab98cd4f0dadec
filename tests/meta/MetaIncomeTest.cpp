// The meta rules that scale with the income: generated missions, time warps,
// cash slices, gift values and the floor-upgrade guide. The income comes from
// one real floor: 20 cash an item every 8 s, 2.5 cash a second.
#include "MetaFixture.h"

#include <cmath>
#include <set>

#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "meta/MissionMgr.h"
#include "meta/ShopMgr.h"
#include "meta/SpinMgr.h"
#include "meta/TipGiftInfo.h"
#include "meta/TipGuideInfo.h"
#include "meta/TipMgr.h"
#include "refdata/RefFloor.h"
#include "refdata/RefMap.h"
#include "refdata/RefMission.h"
#include "refdata/RefProduct.h"
#include "refdata/RefShop.h"
#include "refdata/RefSpin.h"
#include "refdata/RefTipGift.h"
#include "refdata/RefTipGuide.h"
#include "refdata/RefUnits.h"
#include "refdata/RefWorld.h"

namespace {

// The tables describe one world with one factory and two floors. Tests load the extra table they
// need, call StartIncome, and only then run Init on the manager under test, so that it starts on a
// known income.
class MetaIncomeTest : public MetaTest {
protected:
    void SetUp() override {
        // The base set-up goes first because it installs the empty store and the random seed that
        // the Init calls below should meet. The tables follow, and the wallet and factories start
        // last.
        MetaTest::SetUp();
        LoadTable<RefWorld>("world\nIndex\tWorldID\tMapName\tStartFactory\tEndFactory\n100\t1\tHen\t1\t1\n");
        LoadTable<RefMap>("map\nIndex\tMapName\tShowZoo\tFactoryType\n1\tFactory_Chicken\tTrue\tChicken\n");
        LoadTable<RefProduct>("product\nLv\tSpeed\n1\t0.25\n2\t0.25\n");
        LoadTable<RefFloor>(
            "floor\nFloorID\tFactory\tGrindRate\tUnlockTime\tFactoryType\tProductID\tProductType\tTipModel\n"
            "1\t1\t1\t0\tChicken\t1\tEgg\t1\n"
            "2\t1\t1\t0\tChicken\t2\tEgg\t1\n");
        wallet.Init();
        FactoryMgr::Instance().Init();
    }
    // Builds the first floor: the income becomes 2.5 a second.
    void StartIncome() {
        // Only the first floor is unlocked; the second stays out of the income.
        ASSERT_TRUE(FactoryMgr::Instance().GetCurrentFactory()->FloorDic().front()->TryUnlock(false, false));
        // 20 cash every 8 s is 2.5, which a double holds exactly, so the tests can compare its
        // whole multiples with plain equality.
        ASSERT_DOUBLE_EQ(FactoryMgr::Instance().FactorysPerSecondIncome(), 2.5);
    }
    CurrencyMgr &wallet = CurrencyMgr::Instance();
};

TEST_F(MetaIncomeTest, GeneratedMissionsScaleWithTheIncome) {
    // The table has its column line but no rows, so no story mission can take a slot and the
    // missions checked here are generated ones.
    LoadTable<RefMission>(
        "mission\nMissionId\tMissionType\tMissionMethod\tFactorId\tCondition\tDesc\tRewardType\t"
        "RewardValue\n");
    StartIncome();
    MissionMgr::Instance().Init();
    std::set<MissionType> types;
    for (const auto &slot : MissionMgr::Instance().CurMissionList()) {
        types.insert(slot->GetMissionType());
        // The reward is k + 2, so k is read back from it. Rewards of 3 to 6 mean k from 1 to 4.
        int k = slot->Reward() - 2; // the same draw sets the reward
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 4);
        // For k = 1 the reward is 3, a play-time goal is 5 and a cash goal is 2.5 * 2 * 600 =
        // 3000. For k = 4 they are 6, 8 and 7500.
        double expected = slot->GetMissionType() == MissionType::PlayTime ? k + 4 : 2.5 * (k + 1) * 600;
        EXPECT_EQ(slot->TargetValue(), expected);
    }
    // Three slots, three different kinds.
    EXPECT_EQ(types, (std::set<MissionType>{MissionType::PlayTime, MissionType::Earn, MissionType::Spend}));

    // Earnings count signed: research paid through AddCoin lowers an earn mission.
    MissionInfo *earn = nullptr;
    for (const auto &slot : MissionMgr::Instance().CurMissionList()) {
        if (slot->GetMissionType() == MissionType::Earn) {
            earn = slot.get();
        }
    }
    ASSERT_NE(earn, nullptr);
    wallet.AddCoin(100);
    wallet.AddCoin(-130);
    // 100 - 130 leaves -30: the progress is not held at zero.
    EXPECT_EQ(earn->CurValue(), -30);
}

TEST_F(MetaIncomeTest, TimeWarpPaysSecondsOfIncome) {
    // The unit rows supply the letter in the "9K" expected below.
    LoadTable<RefUnits>("units\nUnitsID\tPart\n0\tK\n1\tM\n");
    RefUnits::InstallNotation();
    LoadTable<RefShop>(
        "shop\nItemId\tUnLockType\tItemType\tParam\tValue\tDesc\n1\tDiamond\tTimeWarp\t20\t3600\t1 h\n");
    StartIncome();
    ShopMgr::Instance().Init();
    // The wallet holds exactly the price of 20, so this also checks that an equal amount is enough
    // and that nothing is left afterwards.
    wallet.SetDiamond(20);
    ShopItemInfo *warp = ShopMgr::Instance().GetItemInfo(1);
    ASSERT_TRUE(warp->CanUnLock());
    // 3600 seconds at 2.5 a second are 9000 cash, written as 9K.
    EXPECT_EQ(warp->UnLock(), "Get 9K Cash!");
    EXPECT_EQ(wallet.Gold(), 9000);
    EXPECT_EQ(wallet.Diamond(), 0);
}

TEST_F(MetaIncomeTest, CashSlicePaysSecondsOfIncome) {
    // With a single slice the drawn index can lead to no other reward, so the result does not
    // depend on the random source.
    LoadTable<RefSpin>("spin\nIndex\tRewardType\tValue\tProbability\n1\tCoin\t600\t1\n");
    StartIncome();
    SpinMgr::Instance().Init();
    const SpinInfo *slice = SpinMgr::Instance().GetSpinInfo(SpinMgr::Instance().GetSpinIndex());
    ASSERT_NE(slice, nullptr);
    // 600 seconds at 2.5 a second are 1500. Asking for the value is separate from GetReward, which
    // puts it in the wallet.
    EXPECT_EQ(slice->GetRewardValue(), 1500);
    slice->GetReward();
    EXPECT_EQ(wallet.Gold(), 1500);
}

TEST_F(MetaIncomeTest, GiftValuesFollowTheirKind) {
    LoadTable<RefTipGift>("tipgift\nIndex\tTipGiftType\tDesc\n1\tCash\tCash\n2\tGoldProduct\tTreasure\n");
    StartIncome();
    TipMgr::Instance().Init();
    const auto &gifts = TipMgr::Instance().tipGift.InfoList();
    // The casts and positions rely on the list following the table: the cash row first, the
    // treasure row second.
    auto *cash = static_cast<TipGiftInfo *>(gifts[0].get());
    auto *gold = static_cast<TipGiftInfo *>(gifts[1].get());
    for (int i = 0; i < 50; ++i) {
        // Dividing by the fixed part leaves the whole factor, 10 to 29. A cash gift is thus about
        // 7.5 to 21.75 and a treasure 75 to 217.5. The factor 0.3 must be the float widened to
        // double: it differs from the double 0.3 by about 4 parts in 100 million, which would
        // exceed the 1e-9 tolerance below.
        double c = cash->GetRewardCount() / (2.5 * static_cast<double>(0.3f));
        double g = gold->GetRewardCount() / (2.5 * 3.0);
        EXPECT_NEAR(c, std::round(c), 1e-9);
        EXPECT_GE(c, 10);
        EXPECT_LE(c, 29);
        EXPECT_NEAR(g, std::round(g), 1e-9);
        EXPECT_GE(g, 10);
        EXPECT_LE(g, 29);
    }
    // A treasure of a factory with an animal shows the treasure sprite; the side button asks with no factory.
    EXPECT_EQ(gold->GetIconStr(false, 1), "Upgrade_Treasure");
    EXPECT_EQ(gold->GetIconStr(true, 0), "chest_16");
    EXPECT_EQ(cash->GetIconStr(false, 1), "chest_16");
}

TEST_F(MetaIncomeTest, UpgradeGuideNeedsAnAffordableFloor) {
    LoadTable<RefTipGuide>("tipguide\nIndex\tTipGuideType\tIconStr\tDesc\tTipGuildShowType\tTime\n"
                           "1\tUpgrade\ttip_upgrade\tUpgrade!\tSigle\t1\n");
    StartIncome();
    TipMgr::Instance().Init();
    auto *guide = static_cast<TipGuideInfo *>(TipMgr::Instance().tipGuide.InfoList()[0].get());
    EXPECT_FALSE(guide->CheckCanUse()); // level 2 of floor 1 costs 120
    // Exactly the price is enough; with the empty wallet above the guide stayed unavailable.
    wallet.SetGold(120);
    EXPECT_TRUE(guide->CheckCanUse());
}

} // namespace
