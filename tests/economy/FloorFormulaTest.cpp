// The floor's derived numbers as worked examples: gains, prices, skip prices,
// level bands and countdown progress, and the bonuses that feed them.
#include "EconomyFixture.h"
#include "economy/EconomyBonuses.h"
#include "framework/LocalSave.h"

using namespace economytest;

namespace {

// Checks the floor formulas against numbers worked out by hand. Most tests go through At, which
// puts a floor directly into a given level and prestige without buying anything, and then read its
// fields and prices. Bonuses come from stub sources that look values up in arrays; a test fills
// the arrays, installs the source, and either sends the refresh message or calls At so the floor
// picks them up. The sources are global, so each test that installs one removes it at the end.
struct FloorFormulaTest : EconomyTest {
    void SetUp() override {
        EconomyTest::SetUp();
        InitManagers();
    }
    // Sets a floor's stored level and prestige as a save would, then refreshes it.
    static FloorInfo *At(int floorID, int level, int prestige = 0) {
        FloorInfo *f = Floor(floorID);
        f->SetLevel(level);
        f->SetPrestigeLv(prestige);
        // The setters bypass the buying steps, so the state has to be matched to the level by
        // hand.
        f->State = level > 0 ? FloorState::Unlock : FloorState::Lock;
        // Comes last because the derived fields, such as gain and CurStepLevel, are worked out
        // from the values set above.
        f->RefreshData();
        return f;
    }
};

// Indexed by the enum's value, so the array must be longer than the largest one. A 0 means no
// bonus.
float g_research[9] = {};
float ResearchStub(ProfitType t) { return g_research[static_cast<int>(t)]; }
float g_achievement = 1;
float AchievementStub(int) { return g_achievement; }
// Shares added to 1, like research; a negative share lowers a price or shortens a countdown.
float g_ceo[7] = {};
float CEOStub(CEOSkillType t) { return g_ceo[static_cast<int>(t)]; }

} // namespace

TEST_F(FloorFormulaTest, GainPerItem) {
    struct Case {
        int floor, level, prestige;
        double gain;
    };
    // The built rows fit 10^(floor - 1) x (3 + 7 x level) x 2 x 2^prestige. Floor 5 at level 4 and
    // prestige 2 gives 10^4 x 31 x 2 x 4 = 2480000. Level 0 is a case of its own: the formula
    // would give 6 for floor 1, but an unbuilt floor earns nothing.
    const Case cases[] = {
        {1, 0, 0, 0},
        {1, 1, 0, 20},
        {1, 3, 0, 48},
        {1, 25, 0, 356},
        {2, 1, 0, 200},
        {3, 1, 1, 4000},
        {10, 1, 0, 2e10},
        {11, 2, 0, 1e10 * 17 * 2},
        {5, 4, 2, 1e4 * 31 * 2 * 4},
    };
    for (const Case &c : cases) {
        FloorInfo *f = At(c.floor, c.level, c.prestige);
        EXPECT_DOUBLE_EQ(f->gain, c.gain) << "floor " << c.floor << " level " << c.level;
    }
}

TEST_F(FloorFormulaTest, IntervalAndIncomePerSecond) {
    FloorInfo *f = At(1, 0);
    EXPECT_EQ(f->productTime, 0.0f);
    // The interval is 0 for a floor that was never built, so the income must be answered without
    // dividing by it.
    EXPECT_EQ(f->GetPerSecondIncome(), 0.0);
    f = At(1, 1);
    EXPECT_FLOAT_EQ(f->productTime, 2.0f);
    EXPECT_DOUBLE_EQ(f->GetPerSecondIncome(), 10.0);
    // Back to level 0 (not reachable in play): the interval keeps its last value.
    f = At(1, 0);
    EXPECT_FLOAT_EQ(f->productTime, 2.0f);
    // A level the product table lacks uses the base speed.
    RefProduct::cacheMap.Clear();
    f = At(1, 7);
    // The divisor 0.55 replaces the missing table speed, which gives about 3.64 s per item.
    EXPECT_FLOAT_EQ(f->productTime, 2.0f / 0.55f);
}

TEST_F(FloorFormulaTest, SpeedBoostTriplesTheIncomeFigure) {
    FloorInfo *f = At(1, 1);
    Send::SendMsg(SendType::OpenBoost);
    // The floor is not refreshed by hand after the message: 20 per 2 s is 10, times 3.
    EXPECT_DOUBLE_EQ(f->GetPerSecondIncome(), 30.0);
}

TEST_F(FloorFormulaTest, UpgradePrices) {
    struct Case {
        int floor, level, prestige;
        double price;
    };
    // The rows fit 10^floor x 12 x level x 2^prestige, with floor 1 at twice that: level 3 costs
    // 720, not 360. At level 0 the product is 0.
    const Case cases[] = {
        {1, 0, 0, 0},    {1, 3, 0, 720},    {1, 1, 0, 240},
        {2, 1, 0, 1200}, {2, 24, 0, 28800}, {3, 2, 1, 1000 * 12 * 2 * 2},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(At(c.floor, c.level, c.prestige)->GetUpgradeCost(), c.price)
            << "floor " << c.floor << " level " << c.level;
    }
}

TEST_F(FloorFormulaTest, UnlockPrices) {
    // Floor 1 and the first floor of a world's first factory are free; others
    // cost 10^(FloorID + 1) x 2 x (3 x previous GrindRate + 1).
    EXPECT_EQ(Floor(1)->GetUnlockCost(), 0.0);
    // The 7 is 3 x 2 + 1, from floor 1's GrindRate of 2. The floors below have a previous rate of
    // 1 and so use 4.
    EXPECT_DOUBLE_EQ(Floor(2)->GetUnlockCost(), 1e3 * 2 * 7);
    EXPECT_DOUBLE_EQ(Floor(3)->GetUnlockCost(), 1e4 * 2 * 4);
    EXPECT_DOUBLE_EQ(Floor(11)->GetUnlockCost(), 1e12 * 2 * 4);
    EXPECT_DOUBLE_EQ(Floor(21)->GetUnlockCost(), 1e22 * 2 * 4);
    // Makes factory 3 the first factory of the current world, so floor 21 turns from 8e22 into a
    // free floor.
    FactoryMgr::Instance().EnterNextWorld();
    EXPECT_EQ(Floor(21)->GetUnlockCost(), 0.0);
    // A missing previous row makes the floor free.
    RefFloor lonely = *RefFloor::cacheMap.Find(3);
    // Changes a copy, so the table's own row 3 stays as it is. The price now looks for row 502,
    // which does not exist.
    lonely.FloorID = 503;
    FloorInfo stray(Factory(1), &lonely);
    EXPECT_EQ(stray.GetUnlockCost(), 0.0);
}

TEST_F(FloorFormulaTest, LevelBands) {
    struct Case {
        int level, step;
        float progress;
    };
    // The first three bands are five levels wide, but the fourth runs from 15 to 24. Level 16 is
    // therefore one tenth of the way and not one fifth, and level 25 is a full band of its own.
    const Case cases[] = {{0, 1, 0},     {1, 1, 0.2f},  {4, 1, 0.8f},  {5, 2, 0},
                          {9, 2, 0.8f},  {10, 3, 0},    {14, 3, 0.8f}, {15, 4, 0},
                          {16, 4, 0.1f}, {20, 4, 0.5f}, {24, 4, 0.9f}, {25, 5, 1.0f}};
    for (const Case &c : cases) {
        FloorInfo *f = At(1, c.level);
        EXPECT_EQ(f->GetShowStep(), c.step) << "level " << c.level;
        EXPECT_FLOAT_EQ(f->GetStepProgress(), c.progress) << "level " << c.level;
        // This counter keeps to fives even inside the wide band: at level 20 it is back at 1 while
        // the progress stands at 0.5.
        EXPECT_EQ(f->CurStepLevel, c.level % 5 + 1);
    }
}

TEST_F(FloorFormulaTest, CountdownProgressAndSkipPrice) {
    FloorInfo *f = Floor(2); // 10 minutes
    EXPECT_FLOAT_EQ(f->TotalUnlockTime, 10);
    EXPECT_EQ(f->GetUnlockTimeProgress(), 0.0f);
    // The start is stored in whole seconds. Cutting the fraction here and setting the clock from
    // the same value keeps the elapsed times exact.
    int64_t start = static_cast<int64_t>(clock->NowSecondsExact());
    f->SetUnlockTime(start);
    struct Case {
        double elapsed;
        float progress;
        double skip;
    };
    // The prices fit 5 x (whole minutes left + 1): 10 minutes left cost 55, 2.5 cost 15, and a
    // finished countdown still 5. Progress is held between 0 and 1, also when the clock is set
    // back before the start.
    const Case cases[] = {{0, 0, 55},     {300, 0.5f, 30}, {450, 0.75f, 15}, {546, 0.91f, 5},
                          {600, 1.0f, 5}, {1200, 1.0f, 5}, {-100, 0, 55}};
    for (const Case &c : cases) {
        clock->Set(static_cast<double>(start) + c.elapsed);
        EXPECT_NEAR(f->GetUnlockTimeProgress(), c.progress, 1e-6) << c.elapsed;
        EXPECT_EQ(f->GetSkipUnlockTimeCost(), c.skip) << c.elapsed;
    }
}

TEST_F(FloorFormulaTest, BonusesFeedTheMultipliers) {
    EconomyBonuses::SetResearch(ResearchStub);
    EconomyBonuses::SetAchievement(AchievementStub);
    g_research[static_cast<int>(ProfitType::ConveyorSpeed)] = 0.5f;
    g_research[static_cast<int>(ProfitType::ProductPrice)] = 1.0f;
    g_research[static_cast<int>(ProfitType::Revenue)] = 0.25f;
    g_achievement = 1.5f;
    Send::SendMsg(SendType::ResearchRefresh);
    FloorInfo *low = At(3, 1);
    FloorInfo *high = At(4, 1);
    EXPECT_FLOAT_EQ(low->ConveyorSpeedMul, 1.5f);
    EXPECT_FLOAT_EQ(low->revenueMul, 1.25f);
    EXPECT_FLOAT_EQ(high->revenueMul, 1.0f); // floors 4 to 10 ignore Revenue
    // Plain gain 2000, times 2 for the price research, 1.25 for revenue and 1.5 for the
    // achievement: 7500.
    EXPECT_DOUBLE_EQ(low->gain, 2000.0 * 2 * 1.25 * 1.5);
    EXPECT_DOUBLE_EQ(high->gain, 20000.0 * 2 * 1.5);
    // The achievement factor never falls.
    g_achievement = 1.2f;
    Send::SendMsg(SendType::AchievementProfitChange);
    // The source now offers 1.2, but the floor keeps the higher 1.5 it had already reached.
    EXPECT_FLOAT_EQ(low->achieveProfit, 1.5f);
    EconomyBonuses::SetResearch(nullptr);
    EconomyBonuses::SetAchievement(nullptr);
}

TEST_F(FloorFormulaTest, CEOSkillsChangeGainPricesAndCountdowns) {
    EconomyBonuses::SetCEO(CEOStub);
    g_ceo[static_cast<int>(CEOSkillType::Profits)] = 1.0f;
    g_ceo[static_cast<int>(CEOSkillType::UpgradePrice1)] = -0.5f;
    g_ceo[static_cast<int>(CEOSkillType::UpgradePrice2)] = -0.25f;
    g_ceo[static_cast<int>(CEOSkillType::FloorTime)] = -0.5f;
    g_ceo[static_cast<int>(CEOSkillType::FactorTime)] = -0.2f;
    Send::SendMsg(SendType::CEOUpgrade);
    EXPECT_DOUBLE_EQ(At(1, 1)->gain, 40);
    // The plain price of 720 times 1 - 0.5.
    EXPECT_DOUBLE_EQ(At(1, 3)->GetUpgradeCost(), 360);
    EXPECT_DOUBLE_EQ(At(6, 1)->GetUpgradeCost(), 1e6 * 12 * 0.75);
    EXPECT_FLOAT_EQ(Floor(2)->TotalUnlockTime, 5);
    EXPECT_FLOAT_EQ(Floor(11)->TotalUnlockTime, 4);
    EconomyBonuses::SetCEO(nullptr);
}

// Positions 1 to 5 of a factory take the first price skill, 6 to 10 the second;
// the edges (5 | 6, and 10 | 11 where the position wraps to 0) are where an
// off-by-one would put a floor in the wrong band.
TEST_F(FloorFormulaTest, CEOPriceBandEdges) {
    const struct {
        int floor;
        double factor;
    } cases[] = {
        {1, 0.5},   {4, 0.5},  {5, 0.5},  {6, 0.75},  {9, 0.75},
        {10, 0.75}, {11, 0.5}, {15, 0.5}, {16, 0.75}, {20, 0.75},
    };
    g_ceo[static_cast<int>(CEOSkillType::UpgradePrice1)] = -0.5f;
    g_ceo[static_cast<int>(CEOSkillType::UpgradePrice2)] = -0.25f;
    for (const auto &c : cases) {
        // Removes the source first, so the plain price is measured without the skills left over
        // from the previous row.
        EconomyBonuses::SetCEO(nullptr);
        const double plain = At(c.floor, 3)->GetUpgradeCost();
        // A price of 0 would match any factor.
        ASSERT_GT(plain, 0) << "floor " << c.floor;
        EconomyBonuses::SetCEO(CEOStub);
        // Calls At again because no message is sent after the source is installed. Floor 10 goes
        // from 3.6e11 to 2.7e11.
        EXPECT_DOUBLE_EQ(At(c.floor, 3)->GetUpgradeCost(), plain * c.factor) << "floor " << c.floor;
    }
    EconomyBonuses::SetCEO(nullptr);
}

TEST_F(FloorFormulaTest, NumberingAndStoreKeys) {
    FloorInfo *f = At(12, 3, 1);
    EXPECT_EQ(f->GetFloorID(), 2);
    EXPECT_EQ(f->GetFloorIndex(), 1);
    // The last floor of a factory is number 10, not 0, which a bare remainder of 20 by 10 would
    // give.
    EXPECT_EQ(Floor(20)->GetFloorID(), 10);
    EXPECT_EQ(Floor(20)->GetFloorIndex(), 9);
    // The default -1 tells a missing key from a stored 0.
    EXPECT_EQ(LocalSave::GetInt("FLOOR_LEVEL_12_2", -1), 3);
    EXPECT_EQ(LocalSave::GetInt("FLOOR_PRESTIGE_LEVEL_12_2", -1), 1);
    Floor(1)->SetUnlockTime(1234567890123);
    // Stored as text because a time of this size does not fit into an int.
    EXPECT_EQ(LocalSave::GetString("FLOOR_UNLOCK_TIME_1_1", ""), "1234567890123");
}

TEST_F(FloorFormulaTest, PrestigeLimitsAndMultipliers) {
    FloorInfo *f = At(3, 1);
    // The argument is the number of stages to look ahead, and each stage doubles: 2^(prestige +
    // argument). At prestige 3 this gives the 8 below.
    EXPECT_EQ(f->GetPrestigeProfit(0), 1.0);
    EXPECT_EQ(f->GetPrestigeProfit(1), 2.0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(f->IsPrestigeMax());
        f->PrestigeUpgrade();
    }
    EXPECT_TRUE(f->IsPrestigeMax());
    f->PrestigeUpgrade(); // past the last stage: nothing changes
    EXPECT_EQ(f->PrestigeLv(), 3);
    EXPECT_EQ(f->GetPrestigeProfit(0), 8.0);
    // The number of stages differs by floor: three for floor 3 above, ten for floor 10, so stage 9
    // still leaves one.
    EXPECT_TRUE(At(10, 1, 9)->IsPrestigeMax() == false);
    EXPECT_TRUE(At(10, 1, 10)->IsPrestigeMax());
}
