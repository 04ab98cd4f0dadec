// Research: the cost rule, world filtering of lists and totals, texts and purchases.
#include "MetaFixture.h"

#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "framework/SaveKeys.h"
#include "host/Log.h"
#include "meta/UpgradeMgr.h"
#include "refdata/RefUpgrade.h"
#include "refdata/RefWorld.h"

#include <cmath>

namespace {

// Each world spans three factories. StartFactory matters for prices: world 101 starts at factory
// 4, which raises its research costs.
constexpr std::string_view WORLDS = "world\n"
                                    "Index\tWorldID\tMapName\tStartFactory\tEndFactory\n"
                                    "100\t100\tHen\t1\t3\n"
                                    "101\t101\tCow\t4\t6\n"
                                    "102\t102\tSheep\t7\t9\n"
                                    "103\t103\tGoat\t10\t12\n";

// The expected numbers in many tests come from these rows, so a changed cost, profit or world
// shifts several of them. WorldID 0 marks research that counts in every world. The profit types
// are mixed to cover the different text forms, and 0.105 in row 10 gives a percentage that ends in
// a half.
constexpr std::string_view UPGRADES =
    "upgrade\n"
    "Index\tWorldID\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\tGrindRate\n"
    "1\t100\tCommon\tBelts\ti\tBelts {0}\t100\t0.25\tConveyorSpeed\t3\t1\n"
    "2\t100\tCommon\tPrice\ti\tPrice {0}\t10\t0.1\tProductPrice\t5\t1\n"
    "3\t101\tCommon\tBelts2\ti\tBelts {0}\t100\t0.5\tConveyorSpeed\t5\t1\n"
    "4\t102\tCommon\tLab3\ti\tLab {0}\t100\t0.1\tResearchCost\t5\t1\n"
    "5\t103\tCommon\tBelts4\ti\tBelts {0}\t100\t0.5\tConveyorSpeed\t5\t1\n"
    "6\t0\tEpic\tGold\ti\tGold {0}\t20\t0.05\tConveyorSpeed\t5\t10\n"
    "7\t0\tEpic\tLab\ti\tLab {0}\t30\t0.5\tResearchCost\t2\t15\n"
    "8\t100\tCommon\tBot\ti\tBot {0}\t10\t2\tAutoCollectTime\t5\t1\n"
    "9\t100\tCommon\tHunt\ti\tHunt {0}\t10\t0.1\tGoldProduct\t5\t1\n"
    "10\t100\tCommon\tOdd\ti\tOdd {0}\t10\t0.105\tRevenue\t5\t1\n";

// Every test starts in world 100 with levels read by Init. Tests change levels with SetLv or
// Upgrade and switch worlds with SetWorld, without a new Init, so lists and totals have to follow
// the current world when they are asked.
class UpgradeMgrTest : public MetaTest {
protected:
    // Both tables have to be in place before mgr.Init builds its entries from the rows. The wallet
    // is set up too, since the purchase tests read and change its balances.
    void SetUp() override {
        MetaTest::SetUp();
        LoadTable<RefWorld>(WORLDS);
        LoadTable<RefUpgrade>(UPGRADES);
        CurrencyMgr::Instance().Init();
        SetWorld(100);
        mgr.Init();
    }
    static void SetWorld(int world) { FactoryMgr::Instance().SetCurWorldID(world); }
    // Reduces a list to its row indexes, so that one comparison checks both the members and their
    // order.
    static std::vector<int> Indexes(const std::vector<UpgradeInfo *> &list) {
        std::vector<int> out;
        for (const UpgradeInfo *info : list) {
            out.push_back(info->refUpgrade->Index);
        }
        return out;
    }
    UpgradeMgr &mgr = UpgradeMgr::Instance();
};

// For row 1 at level 0, e = 0.86, so the cost is 1 x 1.86 x 100 = 186. At level 1, e = 1.72 gives
// 10 x 1.72 x 100 = 1720, and at level 2, e = 2.58 gives 100 x 1.58 x 100 = 15800.
TEST_F(UpgradeMgrTest, CommonCostRule) {
    struct Case {
        int index, lv;
        double expected; // x BaseCost 100 unless stated
    };
    // GrindRate 1, no price cut: e = 0.86 (L + 1); 10^trunc(e) x (1 + frac(e)).
    for (Case c : {Case{1, 0, 186}, Case{1, 1, 1720}, Case{1, 2, 15800},
                   // world 101 starts at factory 4: every price x 10^30
                   Case{3, 0, 186e30}, Case{3, 1, 1720e30}}) {
        UpgradeInfo *info = mgr.GetInfo(c.index);
        info->SetLv(c.lv);
        // The ratio is compared because the prices reach 1.72e33, where a fixed absolute margin
        // would mean nothing.
        EXPECT_NEAR(info->GetCost() / c.expected, 1.0, 1e-6) << c.index << " lv " << c.lv;
    }
}

TEST_F(UpgradeMgrTest, ResearchCostTotalCutsCommonPrices) {
    UpgradeInfo *belts = mgr.GetInfo(1);
    // The uncut price, 186, has to be read before row 7 gets its level. Afterwards the same call
    // gives 93.
    double full = belts->GetCost();
    mgr.GetInfo(7)->SetLv(1); // epic, every world: -0.5
    EXPECT_NEAR(belts->GetCost(), full * 0.5, full * 1e-6);
    // Epic prices are not cut.
    EXPECT_FLOAT_EQ(static_cast<float>(mgr.GetInfo(7)->GetCost()), 30 + 15);
}

TEST_F(UpgradeMgrTest, EpicCostIsLinear) {
    UpgradeInfo *gold = mgr.GetInfo(6);
    for (int lv : {0, 1, 4}) {
        gold->SetLv(lv);
        EXPECT_EQ(gold->GetCost(), 20 + 10 * lv);
    }
}

TEST_F(UpgradeMgrTest, ListsFollowTheWorld) {
    // World 100: its own rows and the later ones up to 102, no every-world rows.
    EXPECT_EQ(Indexes(mgr.GetTypeList(UpgradeType::Common)), (std::vector<int>{1, 2, 3, 4, 8, 9, 10}));
    EXPECT_EQ(Indexes(mgr.GetTypeList(UpgradeType::Epic)), (std::vector<int>{6, 7}));
    // Being listed and being unlocked are separate: row 3 of world 101 is in the list above but
    // stays locked while world 100 is current.
    EXPECT_TRUE(mgr.GetInfo(1)->IsUnLock());
    EXPECT_FALSE(mgr.GetInfo(3)->IsUnLock());
    EXPECT_TRUE(mgr.GetInfo(6)->IsUnLock());

    SetWorld(101);
    // The rows of world 100 drop out once it is left behind, and row 5 of world 103 is still
    // hidden because the preview of later worlds ends at 102.
    EXPECT_EQ(Indexes(mgr.GetTypeList(UpgradeType::Common)), (std::vector<int>{3, 4}));
    SetWorld(103);
    // World 103 lies past the preview limit, but a world's own rows are listed regardless.
    EXPECT_EQ(Indexes(mgr.GetTypeList(UpgradeType::Common)), (std::vector<int>{5}));
    EXPECT_EQ(Indexes(mgr.GetTypeList(UpgradeType::Epic)), (std::vector<int>{6, 7}));
}

TEST_F(UpgradeMgrTest, TotalsCountThisWorldAndEveryWorld) {
    mgr.GetInfo(1)->SetLv(2); // 100: 0.5
    mgr.GetInfo(3)->SetLv(1); // 101: 0.5
    mgr.GetInfo(6)->SetLv(2); // every world: 0.1
    // Row 1 adds 2 x 0.25 and row 6 adds 2 x 0.05, which makes 0.6. Row 3 has a level too but
    // belongs to world 101. After the switch it replaces row 1 with 1 x 0.5, so the total is 0.6
    // again.
    EXPECT_FLOAT_EQ(mgr.GetProfit(ProfitType::ConveyorSpeed), 0.6f);
    // Row 10 has this profit type but is at level 0, so it adds nothing.
    EXPECT_EQ(mgr.GetProfit(ProfitType::Revenue), 0.0f);
    SetWorld(101);
    EXPECT_FLOAT_EQ(mgr.GetProfit(ProfitType::ConveyorSpeed), 0.6f);
    SetWorld(102);
    EXPECT_FLOAT_EQ(mgr.GetProfit(ProfitType::ConveyorSpeed), 0.1f);
    // Levels of other worlds are kept.
    EXPECT_EQ(mgr.GetInfo(1)->Lv(), 2);
}

TEST_F(UpgradeMgrTest, TotalsAddTheKindsInTableOrder) {
    // An epic row first: its list is summed first. In single precision
    // 1e8 + 4 + 4 stays 1e8, while 4 + 4 + 1e8 would give 100000008.
    LoadTable<RefUpgrade>(
        "upgrade\n"
        "Index\tWorldID\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\tGrindRate\n"
        "1\t0\tEpic\tBig\ti\tBig {0}\t1\t100000000\tConveyorSpeed\t5\t1\n"
        "2\t100\tCommon\tSmall\ti\tSmall {0}\t1\t4\tConveyorSpeed\t5\t1\n"
        "3\t100\tCommon\tSmall2\ti\tSmall {0}\t1\t4\tConveyorSpeed\t5\t1\n");
    mgr.Init();
    for (int index : {1, 2, 3}) {
        mgr.GetInfo(index)->SetLv(1);
    }
    // Near 1e8 neighbouring floats are 8 apart, so each added 4 is a tie that rounds back to 1e8.
    // The exact comparison is deliberate: EXPECT_FLOAT_EQ would also accept 100000008, which is
    // only one step away.
    EXPECT_EQ(mgr.GetProfit(ProfitType::ConveyorSpeed), 100000000.0f);
    EXPECT_EQ(Indexes(mgr.GetTypeList(UpgradeType::Epic)), (std::vector<int>{1}));
    EXPECT_EQ(Indexes(mgr.GetTypeList(UpgradeType::Common)), (std::vector<int>{2, 3}));
}

TEST_F(UpgradeMgrTest, ProfitTexts) {
    struct Case {
        int index, lv;
        const char *text;
    };
    // A level argument of 0 means the current level. Row 1 is at level 2, so asking with 0 gives 2
    // x 25 = 50%, while asking with 1 gives 25%. Row 2 is still at level 0 and reads +0%.
    // AutoCollectTime is written in minutes, and ResearchCost with a minus sign because it lowers
    // prices.
    mgr.GetInfo(1)->SetLv(2);
    for (Case c : {Case{1, 0, "+50%"}, Case{1, 1, "+25%"}, Case{2, 0, "+0%"}, Case{8, 1, "+2 min"},
                   Case{8, 3, "+6 min"}, Case{7, 1, "-50%"}, Case{4, 1, "-10%"}, Case{9, 1, "+10%"},
                   Case{10, 1, "+11%"}}) {
        EXPECT_EQ(mgr.GetInfo(c.index)->GetProfitStr(c.lv), c.text) << c.index << " lv " << c.lv;
    }
}

TEST_F(UpgradeMgrTest, ProfitTextsEndingInAHalfRoundUp) {
    // Percents that end in exactly a half go away from zero, even where x 100 in
    // binary lands just below it (0.145 x 100 = 14.4999...).
    LoadTable<RefUpgrade>(
        "upgrade\n"
        "Index\tWorldID\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\tGrindRate\n"
        "1\t100\tCommon\tA\ti\tA {0}\t10\t0.145\tProductPrice\t5\t1\n"
        "2\t100\tCommon\tB\ti\tB {0}\t10\t0.285\tRevenue\t5\t1\n"
        "3\t100\tCommon\tC\ti\tC {0}\t10\t0.575\tResearchCost\t5\t1\n"
        "4\t100\tCommon\tD\ti\tD {0}\t10\t0.0051\tEfficiency\t5\t1\n"
        "5\t100\tCommon\tE\ti\tE {0}\t10\t0.14499\tFreeCash\t5\t1\n");
    mgr.Init();
    struct Case {
        int index, lv;
        const char *text;
    };
    // Level 2 of row 1 is 29% without rounding, and 0.285 is 28.5%, which also becomes 29. Row 4
    // gives 0.51%, which rounds to 1, but at level 100 it gives 51: the level is multiplied in
    // before rounding. Row 5 is 14.499% and has to stay at 14, so the handling of halves must not
    // lift values just below one.
    for (Case c : {Case{1, 1, "+15%"}, Case{1, 2, "+29%"}, Case{2, 1, "+29%"}, Case{3, 1, "-58%"},
                   Case{4, 1, "+1%"}, Case{4, 100, "+51%"}, Case{5, 1, "+14%"}}) {
        EXPECT_EQ(mgr.GetInfo(c.index)->GetProfitStr(c.lv), c.text) << c.index << " lv " << c.lv;
    }
}

TEST_F(UpgradeMgrTest, OutOfRangeStoredLevelsAreClampedAndNamed) {
    // The levels are written to the store before Init, because Init is where they are read and
    // clamped to 0..Max.
    Store().SetInt(SaveKeys::UpgradeLv(1), 4); // Max 3
    Store().SetInt(SaveKeys::UpgradeLv(2), -2);
    // The capture has to exist before Init runs, since the messages are logged during that call.
    host::LogCapture log;
    mgr.Init();
    EXPECT_EQ(mgr.GetInfo(1)->Lv(), 3);
    EXPECT_TRUE(mgr.GetInfo(1)->IsMax());
    EXPECT_EQ(mgr.GetInfo(2)->Lv(), 0);
    // The total uses the clamped level, 3 x 0.25 = 0.75. The stored 4 would have given 1.0.
    EXPECT_FLOAT_EQ(mgr.GetProfit(ProfitType::ConveyorSpeed), 0.75f);
    EXPECT_FLOAT_EQ(mgr.GetProfit(ProfitType::ProductPrice), 0.0f);
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "Save key 1_UpgradeLv out of range: 4, read as 3"));
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "Save key 2_UpgradeLv out of range: -2, read as 0"));
}

TEST_F(UpgradeMgrTest, BuyingPaysThroughTheRightWallet) {
    CurrencyMgr &wallet = CurrencyMgr::Instance();
    // The recorder is created before the purchases so that it hears their messages.
    BusRecorder bus{SendType::ResearchRefresh, SendType::MissionValueAdd};
    UpgradeInfo *price = mgr.GetInfo(2); // 18.6 cash
    wallet.SetGold(18);
    EXPECT_FALSE(price->CanUpgrade());
    // The free level does not depend on the balance: it is on offer although 18 cash cannot pay
    // 18.6.
    EXPECT_EQ(price->CanFreeUpgradeCount(), 1);
    wallet.SetGold(19);
    EXPECT_TRUE(price->CanUpgrade());
    // Row 1 costs 186 and is out of reach, the epic rows cost diamonds, and the rows of later
    // worlds are locked.
    EXPECT_EQ(mgr.GetCanUpgradeCount(), 4); // rows 2, 8, 9 and 10 cost 18.6
    price->Upgrade(false);
    EXPECT_EQ(price->Lv(), 1);
    // The default of -1 tells a missing key from a stored level.
    EXPECT_EQ(Store().GetInt(SaveKeys::UpgradeLv(2), -1), 1);
    EXPECT_EQ(wallet.Gold(), 0); // 19 - 18.6 rounds to 0
    EXPECT_EQ(bus.Count(SendType::ResearchRefresh), 1u);
    // Paid through AddCoin: the missions hear negative earnings.
    ASSERT_EQ(bus.Count(SendType::MissionValueAdd), 1u);
    EXPECT_EQ(bus.Last(SendType::MissionValueAdd)->args[0].AsEnum<MissionType>(), MissionType::Earn);
    EXPECT_LT(bus.Last(SendType::MissionValueAdd)->args[1].AsDouble(), 0);

    UpgradeInfo *gold = mgr.GetInfo(6);
    // A balance equal to the price is enough, so the comparison must not demand more than the
    // price.
    wallet.SetDiamond(20); // exactly the price
    EXPECT_TRUE(gold->CanUpgrade());
    gold->Upgrade(false);
    EXPECT_EQ(wallet.Diamond(), 0);
    // Paying in diamonds sends no mission message, so the count stays at the one from the cash
    // purchase.
    EXPECT_EQ(bus.Count(SendType::MissionValueAdd), 1u);

    // A free level pays nothing.
    gold->Upgrade(true);
    EXPECT_EQ(gold->Lv(), 2);
    EXPECT_EQ(wallet.Diamond(), 0);
}

TEST_F(UpgradeMgrTest, MaxAndLockedUpgrades) {
    UpgradeInfo *belts = mgr.GetInfo(1);
    belts->SetLv(3);
    // With this much cash the price cannot be the reason for the refusal, which leaves the maximum
    // level.
    CurrencyMgr::Instance().SetGold(1e30);
    EXPECT_TRUE(belts->IsMax());
    EXPECT_FALSE(belts->CanUpgrade());
    EXPECT_EQ(belts->CanFreeUpgradeCount(), 0);
    EXPECT_FLOAT_EQ(belts->GetLvProgress(), 1.0f);
    // A later world's research is never offered for an ad.
    EXPECT_EQ(mgr.GetInfo(3)->CanFreeUpgradeCount(), 0);
}

TEST_F(UpgradeMgrTest, LevelsComeBackAfterARestart) {
    mgr.GetInfo(2)->Upgrade(true);
    mgr.GetInfo(6)->Upgrade(true);
    // Init stands in for a restart: it reads the levels again from the store, where Upgrade saved
    // them. Row 1 was never bought and comes back as 0.
    mgr.Init();
    EXPECT_EQ(mgr.GetInfo(2)->Lv(), 1);
    EXPECT_EQ(mgr.GetInfo(6)->Lv(), 1);
    EXPECT_EQ(mgr.GetInfo(1)->Lv(), 0);
}

} // namespace
