// CEOs: the hire sequence and prices, level purchases, skill totals.
#include "MetaFixture.h"

#include "economy/CurrencyMgr.h"
#include "economy/OfflineMgr.h"
#include "framework/SaveKeys.h"
#include "framework/TimeMgr.h"
#include "host/Log.h"
#include "meta/CEOMgr.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"

namespace {

// Add is the bonus per CEO level. Two rows share the type Profits so that totals across several
// CEOs can be checked, and one Add is negative.
constexpr std::string_view SKILLS = "ceoskill\n"
                                    "Index\tCEOSkillType\tDesc\tAdd\n"
                                    "1\tProfits\tEvery floor earns {0}%\t0.1\n"
                                    "2\tAwayTime\tOffline {0} min\t10\n"
                                    "3\tProfits\tEvery floor earns {0}%\t0.05\n"
                                    "4\tUpgradePrice1\tPrice {0}%\t-0.04\n";

// Skills is a comma-separated list of ids from the skill table. Probability is the weight for
// random hires, and Cost is the diamond price of the first level up. The third row holds an
// unknown id and a non-number on purpose.
constexpr std::string_view CEOS =
    "ceo\n"
    "Index\tName\tSkills\tProbability\tCost\tIcon\tDesc\tBuildingID\tBuildingName\n"
    "7\tHen\t1\t0\t8\tceo_01\tfirst\t0\tA\n"
    "8\tCow\t2,4\t50\t10\tceo_02\tsecond\t0\tB\n"
    "9\tSheep\t3, 99,x\t50\t12\tceo_03\tthird\t0\tC\n";

// The CEO manager is not initialised here: each test calls ceo.Init itself, so that it can put
// values into the store beforehand.
class CEOMgrTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        LoadTable<RefCEOSkill>(SKILLS);
        LoadTable<RefCEO>(CEOS);
        CurrencyMgr::Instance().Init();
    }
    CEOMgr &ceo = CEOMgr::Instance();
    CurrencyMgr &wallet = CurrencyMgr::Instance();
};

TEST_F(CEOMgrTest, HireSequenceStartsFreeWithTheFirstRowAndRisesByTwenty) {
    ceo.Init();
    wallet.SetDiamond(60);
    BusRecorder bus{SendType::CEOUpgrade};

    // The first hire costs 0 and is always the first row, even with weight 0.
    EXPECT_EQ(ceo.GetHireCost(0), 0);
    ceo.RandomHire(false);
    EXPECT_EQ(ceo.GetInfo(7)->Lv(), 1);
    EXPECT_EQ(wallet.Diamond(), 60);
    EXPECT_EQ(ceo.HireCount(), 1);

    // The price is 20 times the number of hires so far: 0, 20, 40. Starting from 60 diamonds this
    // leaves 60, then 40, then 0.
    EXPECT_EQ(ceo.GetHireCost(0), 20);
    ceo.RandomHire(false);
    EXPECT_EQ(wallet.Diamond(), 40);
    EXPECT_EQ(ceo.GetHireCost(0), 40);
    ceo.RandomHire(false); // exactly the price
    EXPECT_EQ(wallet.Diamond(), 0);
    EXPECT_EQ(ceo.HireCount(), 3);
    EXPECT_EQ(bus.Count(SendType::CEOUpgrade), 3u);
    // No CEO is left without a level, so there is none to unlock.
    EXPECT_FALSE(ceo.HasCEOLock());
    EXPECT_EQ(Store().GetInt(SaveKeys::HIRE_CEO_COUNT, -1), 3);
    for (int index : {7, 8, 9}) {
        EXPECT_EQ(Store().GetInt(SaveKeys::CEOLv(index), -1), 1);
    }

    // Everyone is hired: nothing happens and nothing is paid.
    wallet.SetDiamond(500);
    ceo.RandomHire(false);
    EXPECT_EQ(wallet.Diamond(), 500);
    EXPECT_EQ(ceo.HireCount(), 3);
    EXPECT_EQ(bus.Count(SendType::CEOUpgrade), 3u);
}

TEST_F(CEOMgrTest, HireNeedsTheDiamonds) {
    ceo.Init();
    ceo.RandomHire(false); // free
    // One diamond short of the second price of 20. Neither the wallet nor the hire count may
    // change.
    wallet.SetDiamond(19);
    EXPECT_FALSE(ceo.CanHire(0));
    ceo.RandomHire(false);
    EXPECT_EQ(ceo.HireCount(), 1);
    EXPECT_EQ(wallet.Diamond(), 19);
    EXPECT_TRUE(ceo.HasCEOLock());
}

TEST_F(CEOMgrTest, SeededDrawsAreRepeatable) {
    auto hireOrder = [this](unsigned long long seed) {
        // A new store drops the levels and the hire count of the previous run. Init must follow to
        // read it, and the diamonds are set after wallet.Init so that Init can't replace them.
        host::Services::Get().SetStore(std::make_unique<host::MemoryStore>());
        host::Services::Get().SeedRandom(seed);
        ceo.Init();
        wallet.Init();
        wallet.SetDiamond(1000);
        std::vector<int> order;
        for (int i = 0; i < 3; ++i) {
            ceo.RandomHire(false);
            for (const auto &info : ceo.InfoList()) {
                // One hire happens per round, so the CEO at level 1 that is not yet in the list is
                // the one just drawn.
                if (info->Lv() == 1 &&
                    std::find(order.begin(), order.end(), info->refCEO->Index) == order.end()) {
                    order.push_back(info->refCEO->Index);
                }
            }
        }
        return order;
    };
    std::vector<int> first = hireOrder(7);
    EXPECT_EQ(first.size(), 3u);
    EXPECT_EQ(first.front(), 7);
    // The order of the last two is not fixed in the test; it only has to be the same for the same
    // seed.
    EXPECT_EQ(hireOrder(7), first);
}

TEST_F(CEOMgrTest, LevelPricesAndLimits) {
    ceo.Init();
    CEOInfo *hen = ceo.GetInfo(7);
    hen->SetLv(1);
    wallet.SetDiamond(8);
    // The price rises by 2 per level from the Cost of 8: 8 at level 1, 10 at level 2 and 14 at
    // level 4.
    EXPECT_EQ(hen->GetCost(), 8);
    EXPECT_TRUE(hen->CanUpgrade()); // exactly the price
    hen->Upgrade(false);
    EXPECT_EQ(hen->Lv(), 2);
    EXPECT_EQ(wallet.Diamond(), 0);

    EXPECT_EQ(hen->GetCost(), 10);
    hen->Upgrade(false); // unaffordable: nothing happens
    // With 0 diamonds left the level must stay as it is.
    EXPECT_EQ(hen->Lv(), 2);

    hen->SetLv(4);
    EXPECT_EQ(hen->GetCost(), 14);
    EXPECT_FALSE(hen->IsMax());
    hen->SetLv(5);
    // Level 5 is the highest; at 4 one more step is still possible.
    EXPECT_TRUE(hen->IsMax());
}

TEST_F(CEOMgrTest, SkillTotalsAddUpAndSkipBadIds) {
    ceo.Init();
    // "3, 99,x": skill 3 kept, the unknown and the non-numeric ids dropped.
    EXPECT_EQ(ceo.GetInfo(9)->skillList.size(), 1u);
    EXPECT_EQ(ceo.GetInfo(8)->skillList.size(), 2u);

    // CEOs that are not hired have level 0 and add nothing.
    EXPECT_EQ(ceo.GetTypeAddition(CEOSkillType::Profits), 0.0f);
    ceo.GetInfo(7)->Upgrade(true); // Profits 0.1 x 1
    ceo.GetInfo(9)->Upgrade(true);
    ceo.GetInfo(9)->Upgrade(true); // Profits 0.05 x 2
    ceo.GetInfo(8)->Upgrade(true); // AwayTime 10, UpgradePrice1 -0.04
    // Each skill counts Add x level, summed over the CEOs: 0.1 x 1 + 0.05 x 2 = 0.2.
    EXPECT_FLOAT_EQ(ceo.GetTypeAddition(CEOSkillType::Profits), 0.2f);
    EXPECT_FLOAT_EQ(ceo.GetTypeAddition(CEOSkillType::AwayTime), 10.0f);
    EXPECT_FLOAT_EQ(ceo.GetTypeAddition(CEOSkillType::UpgradePrice1), -0.04f);
    // A type that no loaded skill uses gives 0.
    EXPECT_EQ(ceo.GetTypeAddition(CEOSkillType::FloorTime), 0.0f);
}

TEST_F(CEOMgrTest, LaterListenersSeeFreshTotals) {
    // Init has to come before the registration below, so that the manager's own listener runs
    // first and has updated the totals when the test's listener reads them.
    ceo.Init();
    // The factory manager registers after the CEO manager and reads the totals.
    std::vector<float> seen;
    Send::RegisterMsg(SendType::CEOUpgrade, BroadcastCallBack(this, 9, [&seen](const MsgArgs &) {
                          seen.push_back(CEOMgr::Instance().GetTypeAddition(CEOSkillType::Profits));
                      }));
    ceo.RandomHire(false);
    ceo.GetInfo(7)->Upgrade(true);
    // The hire brings level 1 and the upgrade level 2, so the values are 0.1 and 0.2. Doubling a
    // float is exact, which allows the comparison without a tolerance.
    EXPECT_EQ(seen, (std::vector<float>{0.1f, 0.2f}));
}

TEST_F(CEOMgrTest, LevelsComeBackAfterARestart) {
    ceo.Init();
    ceo.RandomHire(false);
    ceo.GetInfo(7)->Upgrade(true);
    ceo.Clear();
    ceo.Init(); // fresh objects over the same store
    // The CEO is looked up again because Clear and Init replace the objects. Level 2 comes from
    // one hire and one upgrade, and only the hire adds to the hire count.
    EXPECT_EQ(ceo.GetInfo(7)->Lv(), 2);
    EXPECT_EQ(ceo.HireCount(), 1);
    EXPECT_FLOAT_EQ(ceo.GetTypeAddition(CEOSkillType::Profits), 0.2f);
}

TEST_F(CEOMgrTest, HireOrUpgradeCheck) {
    ceo.Init();
    EXPECT_TRUE(ceo.CanUnlockOrUpgrade()); // the first hire is free
    // With an id of 3 the price is 3 x 20 = 60, whereas 0 falls back to the number of hires.
    EXPECT_EQ(ceo.GetHireCost(3), 60);     // a building id replaces the hire count
    // Once each CEO has a level no hire is left, so the answer depends on the level prices alone.
    for (const auto &info : ceo.InfoList()) {
        info->SetLv(1);
    }
    wallet.SetDiamond(7);
    EXPECT_FALSE(ceo.CanUnlockOrUpgrade()); // cheapest level costs 8
    wallet.SetDiamond(8);
    EXPECT_TRUE(ceo.CanUnlockOrUpgrade());
}

TEST_F(CEOMgrTest, DirectHireChargesTheBuildingPrice) {
    ceo.Init();
    wallet.SetDiamond(100);
    ceo.HireCEO(ceo.GetInfo(8));
    // All rows have BuildingID 0, so the price comes from the hire count: 0 x 20 = 0.
    EXPECT_EQ(wallet.Diamond(), 100); // hire count 0
    EXPECT_EQ(ceo.GetInfo(8)->Lv(), 1);
    // A direct hire does not raise the count, so the sequence of random hires is not moved on.
    EXPECT_EQ(ceo.HireCount(), 0);
    // The next paid hire still starts the sequence with the first row.
    ceo.RandomHire(false);
    EXPECT_EQ(ceo.GetInfo(7)->Lv(), 1);
}

} // namespace

TEST_F(CEOMgrTest, OutOfRangeStoredLevelsAreClampedAndNamed) {
    // A level of -1 on the away-time CEO would make the offline cap negative.
    Store().SetInt(SaveKeys::CEOLv(8), -1);
    Store().SetInt(SaveKeys::CEOLv(9), 99);
    Store().SetInt(SaveKeys::HIRE_CEO_COUNT, -7);
    host::LogCapture log;
    ceo.Init();
    EXPECT_EQ(ceo.GetInfo(8)->Lv(), 0);
    // Levels are held between 0 and 5, so 99 becomes the maximum and -1 becomes not hired. The
    // hire count has a lower limit of 0, which makes the next hire free again.
    EXPECT_EQ(ceo.GetInfo(9)->Lv(), 5);
    EXPECT_TRUE(ceo.GetInfo(9)->IsMax());
    EXPECT_EQ(ceo.HireCount(), 0);
    EXPECT_EQ(ceo.GetHireCost(0), 0);
    for (const char *line :
         {"Save key CEOLv_8 out of range: -1, read as 0", "Save key CEOLv_9 out of range: 99, read as 5",
          "Save key HireCEOCount out of range: -7, read as 0"}) {
        EXPECT_TRUE(log.Has(host::LogLevel::Error, line)) << line;
    }
    OfflineMgr &offline = OfflineMgr::Instance();
    offline.Init();
    offline.SetOfflineDate(TimeMgr::GetTimeStamp(true) - 7200);
    // The absence of 7200 is cut down to the cap of 300. At level 0 the away-time skill adds
    // nothing to that cap; at level -1 its Add of 10 would have counted as -10.
    EXPECT_EQ(offline.CountOffTime(), 300);
}
