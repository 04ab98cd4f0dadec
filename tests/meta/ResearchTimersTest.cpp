// Research that lengthens the bonus window: the speed boost runs 300 s and the
// automatic collection 600 s, plus the minutes their research grants in the
// current world.
#include "MetaFixture.h"

#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "host/GameTime.h"
#include "meta/UpgradeMgr.h"
#include "refdata/RefFloor.h"
#include "refdata/RefMap.h"
#include "refdata/RefProduct.h"
#include "refdata/RefUpgrade.h"
#include "refdata/RefWorld.h"

#include <cmath>

namespace {

// Checks how long the two timed bonuses run with and without research. A bus message opens a
// bonus, then the host clock and FactoryMgr::Update() must both be stepped for it to run down,
// while GetBoostTime and GetCollectTime report the seconds left. Research profit is in minutes, so
// each unit adds 60 seconds to the base period.
class ResearchTimersTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        // The WorldID column of the research table below holds the Index of these rows, 100 and
        // 101, not their WorldID 1 and 2.
        LoadTable<RefWorld>("world\nIndex\tWorldID\tMapName\tStartFactory\tEndFactory\n"
                            "100\t1\tHen\t1\t1\n101\t2\tCow\t2\t2\n");
        LoadTable<RefMap>("map\nIndex\tMapName\tShowZoo\tFactoryType\n1\tFactory_Chicken\tTrue\tChicken\n");
        LoadTable<RefProduct>("product\nLv\tSpeed\n1\t0.25\n");
        LoadTable<RefFloor>(
            "floor\nFloorID\tFactory\tGrindRate\tUnlockTime\tFactoryType\tProductID\tProductType\tTipModel\n"
            "1\t1\t1\t0\tChicken\t1\tEgg\t1\n");
        LoadTable<RefUpgrade>(
            "upgrade\n"
            "Index\tWorldID\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\tGrindRate\n"
            "1\t100\tCommon\tBot\ti\tBot {0}\t10\t0.5\tAutoCollectTime\t5\t1\n"
            "2\t100\tCommon\tTurbo\ti\tTurbo {0}\t10\t1\tBoostTime\t5\t1\n"
            "3\t101\tCommon\tTurbo2\ti\tTurbo {0}\t10\t9\tBoostTime\t5\t1\n");
        CurrencyMgr::Instance().Init();
        UpgradeMgr::Instance().Init();
        FactoryMgr::Instance().Init();
    }
    static void Buy(int index, int levels) {
        for (int i = 0; i < levels; ++i) {
            UpgradeMgr::Instance().GetInfo(index)->Upgrade(true);
        }
    }
    // Steps whole seconds until the bonus stops; returns the seconds it ran.
    template <class Running> static int SecondsUntilOff(Running running) {
        // The state is checked before the first step, so a bonus that is already off gives 0. The
        // limit of 10000 keeps a bonus that never ends from hanging the test; the comparison then
        // fails instead.
        int seconds = 0;
        while (running() && seconds < 10000) {
            host::Services::Get().Time().Advance(1);
            FactoryMgr::Instance().Update();
            ++seconds;
        }
        return seconds;
    }
    FactoryMgr &mgr = FactoryMgr::Instance();
};

} // namespace

TEST_F(ResearchTimersTest, BoostTimeResearchLengthensTheSpeedBoost) {
    // Two levels of one minute each (world 101's row does not count here).
    Buy(2, 2);
    Buy(3, 1);
    // 300 + 2 * 60 = 420. If the other world's row counted, its 9 minutes would add another 540.
    Send::SendMsg(SendType::OpenBoost);
    EXPECT_EQ(mgr.GetBoostTime(), 420);
    EXPECT_EQ(SecondsUntilOff([&] { return mgr.BoostOpen(); }), 420);
}

TEST_F(ResearchTimersTest, AutoCollectTimeResearchLengthensTheAutomaticCollection) {
    Buy(1, 3); // 1.5 minutes
    // Three levels of 0.5 make 1.5 minutes, so 600 + 90 = 690.
    Send::SendMsg(SendType::OpenAutoCollect);
    EXPECT_EQ(mgr.GetCollectTime(), 690);
    EXPECT_EQ(SecondsUntilOff([&] { return mgr.AutoCollect(); }), 690);
}

TEST_F(ResearchTimersTest, WithoutResearchTheBonusesKeepTheirBasePeriods) {
    Send::SendMsg(SendType::OpenBoost);
    // Both bonuses run at once, each with its own remaining time.
    Send::SendMsg(SendType::OpenAutoCollect);
    EXPECT_EQ(mgr.GetBoostTime(), 300);
    EXPECT_EQ(mgr.GetCollectTime(), 600);
    EXPECT_EQ(SecondsUntilOff([&] { return mgr.BoostOpen(); }), 300);
}

TEST_F(ResearchTimersTest, ALevelBoughtWhileTheBoostRunsExtendsIt) {
    Send::SendMsg(SendType::OpenBoost);
    for (int i = 0; i < 100; ++i) {
        host::Services::Get().Time().Advance(1);
        mgr.Update();
    }
    // After 100 s, 200 of the 300 are left and the new minute makes 260. The remaining time
    // follows the current research total, not the one at the start, and the boost does not begin
    // again at 360.
    Buy(2, 1);
    EXPECT_EQ(mgr.GetBoostTime(), 260);
    EXPECT_EQ(SecondsUntilOff([&] { return mgr.BoostOpen(); }), 260);
}

TEST_F(ResearchTimersTest, DamagedResearchMinutesKeepTheBasePeriods) {
    // Table cells that read as not-a-number or endless must not make a bonus last forever.
    LoadTable<RefUpgrade>(
        "upgrade\n"
        "Index\tWorldID\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\tGrindRate\n"
        "1\t100\tCommon\tBot\ti\tBot {0}\t10\tInfinity\tAutoCollectTime\t5\t1\n"
        "2\t100\tCommon\tTurbo\ti\tTurbo {0}\t10\tNaN\tBoostTime\t5\t1\n");
    // The manager has to be initialised again to take up the replaced table; FactoryMgr keeps
    // running unchanged.
    UpgradeMgr::Instance().Init();
    Buy(1, 1);
    Buy(2, 1);
    // These checks make sure the cells really arrive as infinity and NaN. If they were read as 0,
    // the base periods below would prove nothing.
    ASSERT_TRUE(std::isinf(UpgradeMgr::Instance().GetProfit(ProfitType::AutoCollectTime)));
    ASSERT_TRUE(std::isnan(UpgradeMgr::Instance().GetProfit(ProfitType::BoostTime)));
    Send::SendMsg(SendType::OpenBoost);
    Send::SendMsg(SendType::OpenAutoCollect);
    EXPECT_EQ(mgr.GetBoostTime(), 300);
    EXPECT_EQ(mgr.GetCollectTime(), 600);
    // The 600 steps also outlast the 300 s boost opened above, so the next OpenBoost starts with
    // the boost off.
    EXPECT_EQ(SecondsUntilOff([&] { return mgr.AutoCollect(); }), 600);
    // A large negative total ends the boost at once instead of giving a negative time.
    LoadTable<RefUpgrade>(
        "upgrade\n"
        "Index\tWorldID\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\tGrindRate\n"
        "3\t100\tCommon\tSlow\ti\tSlow {0}\t10\t-100\tBoostTime\t5\t1\n");
    UpgradeMgr::Instance().Init();
    Buy(3, 1);
    // -100 minutes are -6000 s, and 300 - 6000 = -5700 is raised to 0.
    Send::SendMsg(SendType::OpenBoost);
    EXPECT_EQ(mgr.GetBoostTime(), 0);
    // The boost still counts as open at 0 seconds left until the first Update closes it, hence one
    // step and not none.
    EXPECT_EQ(SecondsUntilOff([&] { return mgr.BoostOpen(); }), 1);
}
