// Efficiency research: floors 1 to 3 of every factory produce faster by
// 1 + the world total; the other floors keep the table speed.
#include "MetaFixture.h"

#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "meta/UpgradeMgr.h"
#include "refdata/RefFloor.h"
#include "refdata/RefMap.h"
#include "refdata/RefProduct.h"
#include "refdata/RefUpgrade.h"
#include "refdata/RefWorld.h"

namespace {

// Checks that bought efficiency research changes the production time and income of floors that
// already exist. The fixture builds one factory with four floors at level 1; the tests buy
// research levels and read the floors straight afterwards, without an update step in between. An
// item takes 2 / speed seconds, and research multiplies the speed by 1 + the summed profit.
class ResearchEfficiencyTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        LoadTable<RefWorld>("world\nIndex\tWorldID\tMapName\tStartFactory\tEndFactory\n100\t1\tHen\t1\t1\n");
        LoadTable<RefMap>("map\nIndex\tMapName\tShowZoo\tFactoryType\n1\tFactory_Chicken\tTrue\tChicken\n");
        LoadTable<RefProduct>("product\nLv\tSpeed\n1\t0.25\n");
        LoadTable<RefFloor>(
            "floor\nFloorID\tFactory\tGrindRate\tUnlockTime\tFactoryType\tProductID\tProductType\tTipModel\n"
            "1\t1\t1\t0\tChicken\t1\tEgg\t1\n"
            "2\t1\t1\t0\tChicken\t2\tEgg\t1\n"
            "3\t1\t1\t0\tChicken\t3\tEgg\t1\n"
            "4\t1\t1\t0\tChicken\t4\tEgg\t1\n");
        LoadTable<RefUpgrade>(
            "upgrade\n"
            "Index\tWorldID\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\tGrindRate\n"
            "1\t100\tCommon\tNests\ti\tNests {0}\t10\t0.25\tEfficiency\t5\t1\n"
            "2\t0\tEpic\tBroken\ti\tBroken {0}\t10\t-3\tEfficiency\t5\t1\n");
        CurrencyMgr::Instance().Init();
        UpgradeMgr::Instance().Init();
        FactoryMgr::Instance().Init();
        for (const auto &floor : FactoryMgr::Instance().GetCurrentFactory()->FloorDic()) {
            floor->UpgradeSuccess(); // level 1: 2 / 0.25 = 8 s an item
        }
    }
    // Positions count from 1 as the floor ids do, while the list counts from 0. The factory keeps
    // ownership of the floor.
    static FloorInfo *Floor(int position) {
        return FactoryMgr::Instance().GetCurrentFactory()->FloorDic()[position - 1].get();
    }
    static void Buy(int index, int levels) {
        for (int i = 0; i < levels; ++i) {
            UpgradeMgr::Instance().GetInfo(index)->Upgrade(true);
        }
    }
};

} // namespace

TEST_F(ResearchEfficiencyTest, FloorsOneToThreeProduceFaster) {
    // The income must be read before buying, because the purchase changes this same floor object.
    double incomeBefore = Floor(1)->GetPerSecondIncome();
    ASSERT_FLOAT_EQ(Floor(1)->productTime, 8.0f);
    Buy(1, 2); // x1.5
    // Two levels of 0.25 give 1 + 0.5 = 1.5, so the time drops from 8 s to 2 / 0.375, about 5.33
    // s.
    for (int position : {1, 2, 3}) {
        EXPECT_FLOAT_EQ(Floor(position)->productTime, 2.0f / (0.25f * 1.5f)) << position;
    }
    EXPECT_FLOAT_EQ(Floor(4)->productTime, 8.0f);
    // Income grows as the time shrinks, 8 / 5.33 = 1.5. The tolerance is relative because the time
    // is a float.
    EXPECT_NEAR(Floor(1)->GetPerSecondIncome(), incomeBefore * 1.5, incomeBefore * 1e-6);
}

TEST_F(ResearchEfficiencyTest, ATotalAtOrBelowMinusOneKeepsTheTableSpeed) {
    // Used unchecked, the factor -2 would give 2 / (0.25 * -2) = -4 s an item, and a total of
    // exactly -1 would divide by zero.
    Buy(2, 1); // 1 - 3 = -2: no negative or endless interval
    EXPECT_FLOAT_EQ(Floor(1)->productTime, 8.0f);
    EXPECT_GT(Floor(1)->GetPerSecondIncome(), 0.0);
}
