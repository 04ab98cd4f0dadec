// The shipped meta tables: they load cleanly and hold together with the
// rules that read them (ids that exist, totals that stay in range).
#include "MetaFixture.h"

#include "host/Log.h"
#include "meta/CEOMgr.h"
#include "meta/MetaEnums.h"
#include "meta/ShopMgr.h"
#include "refdata/EnumInfo.h"
#include "refdata/RefAchievement.h"
#include "refdata/RefBoost.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"
#include "refdata/RefFloor.h"
#include "refdata/RefMission.h"
#include "refdata/RefShop.h"
#include "refdata/RefSpin.h"
#include "refdata/RefTipGift.h"
#include "refdata/RefTipGuide.h"
#include "refdata/RefTipNews.h"
#include "refdata/RefUpgrade.h"
#include "refdata/RefWorld.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened gives an empty string, not an error at this point. The table is
// then empty, which the row counts in LoadWithoutErrors are there to catch for some of the tables.
std::string ReadShipped(const std::string &name) {
    std::ifstream in(std::string(STACKYARD_SOURCE_DIR) + "/assets/refdata/" + name + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

template <class T> void LoadShipped() { LoadTable<T>(ReadShipped(T::TableName())); }

// The tables are loaded again before each test, so none depends on the order in which the tests
// run.
class MetaTablesTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        // The capture has to exist before the first load to see its errors, and it ends with
        // SetUp. That is why the count is kept in a member for LoadWithoutErrors.
        host::LogCapture log;
        LoadShipped<RefWorld>();
        LoadShipped<RefFloor>();
        LoadShipped<RefBoost>();
        LoadShipped<RefCEOSkill>();
        LoadShipped<RefCEO>();
        LoadShipped<RefMission>();
        LoadShipped<RefSpin>();
        LoadShipped<RefUpgrade>();
        LoadShipped<RefAchievement>();
        LoadShipped<RefShop>();
        LoadShipped<RefTipGift>();
        LoadShipped<RefTipGuide>();
        LoadShipped<RefTipNews>();
        errors = log.Count(host::LogLevel::Error);
    }
    size_t errors = 0;
};

TEST_F(MetaTablesTest, LoadWithoutErrors) {
    EXPECT_EQ(errors, 0u);
    // The wheel must have exactly 8 slices. The other counts are minimums, so rows can be added
    // freely.
    EXPECT_GE(RefCEO::cacheMap.Size(), 12u);
    EXPECT_EQ(RefSpin::cacheMap.Size(), 8u);
    EXPECT_GE(RefMission::cacheMap.Size(), 10u);
    EXPECT_GE(RefTipNews::cacheMap.Size(), 8u);
}

TEST_F(MetaTablesTest, CEOsHaveKnownSkillsOfEveryTypeAndSaneTotals) {
    std::map<CEOSkillType, float> atMax;
    for (const auto &[key, ceo] : RefCEO::cacheMap) {
        EXPECT_GT(ceo.Probability, 0) << ceo.Name;
        EXPECT_GT(ceo.Cost, 0) << ceo.Name;
        std::stringstream ids(ceo.Skills);
        // Skills is a list with commas: "1,3" gives the ids 1 and 3. An entry that is not a number
        // makes stoi throw, which also fails the test.
        for (std::string id; std::getline(ids, id, ',');) {
            const RefCEOSkill *skill = RefCEOSkill::cacheMap.Find(std::stoi(id));
            ASSERT_NE(skill, nullptr) << ceo.Name << " skill " << id;
            // The sum runs over all CEOs, each skill at five times its Add, and so stands for the
            // case where every CEO is hired and fully levelled.
            atMax[skill->CEOSkillType] += skill->Add * 5;
        }
    }
    EXPECT_EQ(atMax.size(), 7u); // every skill type is on offer
    for (auto [type, total] : atMax) {
        // Negative skills add up too: a total of -0.75 leaves a factor of 0.25 and passes, while
        // -0.85 leaves 0.15 and fails.
        EXPECT_GT(1 + total, 0.2f) << static_cast<int>(type); // a factor never drops near 0
    }
}

TEST_F(MetaTablesTest, StoryMissionsUseCountedTypes) {
    for (const auto &[key, mission] : RefMission::cacheMap) {
        // Story missions read the shared counters, which exist for these types only.
        MissionType t = mission.MissionType;
        EXPECT_TRUE(t == MissionType::UnlockFactory || t == MissionType::ReachFloor ||
                    t == MissionType::ReachFloorAny)
            << mission.MissionId;
        // Comparing the two conditions checks both directions: a ReachFloor mission must name its
        // factory, and the other kinds must leave FactorId at 0.
        EXPECT_EQ(mission.FactorId != 0, t == MissionType::ReachFloor) << mission.MissionId;
        EXPECT_GT(mission.Condition, 0);
        EXPECT_GT(mission.RewardValue, 0);
    }
}

TEST_F(MetaTablesTest, ResearchIsPricedAndStaysBelowFreeInEveryWorld) {
    // Each world is checked against the whole research table. Rows with WorldID 0 count for every
    // world.
    for (const auto &[wkey, world] : RefWorld::cacheMap) {
        float cut = 0;
        int common = 0;
        int efficiency = 0;
        int autoMinutes = 0;
        int boostMinutes = 0;
        for (const auto &[key, up] : RefUpgrade::cacheMap) {
            EXPECT_GE(up.Max, 1) << up.Index;
            EXPECT_NE(up.ProfitType, ProfitType::FreeCash) << up.Index; // feeds nothing
            if (up.UpgradeType == UpgradeType::Common) {
                // Common research belongs to a world, so its id must be found in the world table;
                // other types are not held to this.
                EXPECT_NE(RefWorld::cacheMap.Find(up.WorldID), nullptr) << up.Index;
            }
            if (up.WorldID == world.Index || up.WorldID == 0) {
                common += up.UpgradeType == UpgradeType::Common;
                // Every world has its own research for floors 1-3 speed and both bonus lengths.
                efficiency += up.ProfitType == ProfitType::Efficiency && up.WorldID == world.Index;
                // The id is compared once more so that rows with WorldID 0 do not count: each
                // world needs a row of its own.
                autoMinutes += up.ProfitType == ProfitType::AutoCollectTime && up.WorldID == world.Index;
                boostMinutes += up.ProfitType == ProfitType::BoostTime && up.WorldID == world.Index;
                if (up.ProfitType == ProfitType::ResearchCost) {
                    // The discounts are summed with every level bought, shared rows included. Two
                    // rows of 0.02 with 10 levels each cut 0.4 and leave 60 percent of the price.
                    // At 1 or more the research would cost nothing.
                    cut += up.Profit * up.Max;
                }
            }
        }
        EXPECT_GE(common, 5) << world.Index;
        EXPECT_GE(efficiency, 1) << world.Index;
        EXPECT_GE(autoMinutes, 1) << world.Index;
        EXPECT_GE(boostMinutes, 1) << world.Index;
        EXPECT_LT(cut, 1.0f) << world.Index;
    }
}

TEST_F(MetaTablesTest, AchievementsPerWorldWithReachableFirstGoal) {
    for (const auto &[wkey, world] : RefWorld::cacheMap) {
        // The start value lies far above the limit of 100, so a world without achievements fails
        // the check on its smallest goal as well as the count.
        int count = 0, smallest = 1 << 30;
        for (const auto &[key, ach] : RefAchievement::cacheMap) {
            // The product is cut to a whole number: 1.5 * 25 gives 37, and 0.5 * 1 gives 0, which
            // would be a goal met from the start.
            int goal = static_cast<int>(ach.Difficulty * static_cast<float>(ach.Condition));
            EXPECT_GE(goal, 1) << ach.Index;
            if (ach.WorldID == world.Index) {
                ++count;
                smallest = std::min(smallest, goal);
            }
        }
        EXPECT_GE(count, 10) << world.Index;
        EXPECT_LE(smallest, 100) << world.Index;
    }
}

TEST_F(MetaTablesTest, ShopBoostsExistAndPricesArePayable) {
    for (const auto &[key, item] : RefShop::cacheMap) {
        EXPECT_EQ(item.UnLockType, UnLockType::Diamond) << item.ItemId;
        // Param is the price in diamonds. It must be above zero also because the comparison of
        // boosts and warps divides by it.
        EXPECT_GT(item.Param, 0);
        EXPECT_LE(item.Param, 250);
        // Value is a key into the boost table for boosts only; for a time warp it is a length in
        // seconds.
        if (item.ItemType == ItemType::Boost) {
            EXPECT_NE(RefBoost::cacheMap.Find(item.Value), nullptr) << item.ItemId;
        }
    }
}

TEST_F(MetaTablesTest, TipsHaveBothGiftKindsAndTimedGuides) {
    int cash = 0, gold = 0;
    for (const auto &[key, gift] : RefTipGift::cacheMap) {
        cash += gift.TipGiftType == TipGiftType::Cash;
        gold += gift.TipGiftType == TipGiftType::GoldProduct;
        EXPECT_FALSE(gift.Desc.empty());
    }
    // Exactly one row of each kind is expected, so a doubled row fails just as a lost one does.
    EXPECT_EQ(cash, 1);
    EXPECT_EQ(gold, 1);
    bool earlyGuide = false;
    for (const auto &[key, guide] : RefTipGuide::cacheMap) {
        EXPECT_GT(guide.Time, 0) << guide.Index; // a guide without cooldown is never offered
        // At least one mission guide must have a time below 120; the other guides may be slower.
        earlyGuide |= guide.Time < 120 && guide.TipGuideType == TipGuideType::Mission;
    }
    EXPECT_TRUE(earlyGuide);
    for (const auto &[key, news] : RefTipNews::cacheMap) {
        EXPECT_FALSE(news.Title.empty());
        EXPECT_FALSE(news.Desc.empty());
    }
}

TEST_F(MetaTablesTest, EveryResearchRowPaysOrShortensAWait) {
    // Belt speed moves the items faster but not more of them, so no row sells it;
    // FreeCash feeds nothing. Every row raises income, lengthens a bonus timer,
    // brings treasure sooner or makes the other research cheaper.
    const std::set<ProfitType> visible = {ProfitType::ProductPrice, ProfitType::Efficiency,
                                          ProfitType::Revenue,      ProfitType::AutoCollectTime,
                                          ProfitType::BoostTime,    ProfitType::ResearchCost,
                                          ProfitType::GoldProduct};
    // Without this an empty table would pass, since the loop would have nothing to check.
    ASSERT_FALSE(RefUpgrade::cacheMap.Empty());
    for (const auto &[key, up] : RefUpgrade::cacheMap) {
        EXPECT_TRUE(visible.count(up.ProfitType)) << up.Index << " " << EnumText(up.ProfitType);
        EXPECT_GT(up.Profit, 0) << up.Index;
    }
}

TEST_F(MetaTablesTest, EveryWorldHasStoryMissionsInGoalOrder) {
    std::map<int, std::set<MissionType>> kinds; // world -> story kinds aimed at it
    // Starting at 0 makes the first goal of each kind at least 1, and the strict comparison below
    // also rejects two equal goals. Rows are compared in the order in which the table yields them.
    int lastFloor = 0, lastOpened = 0;
    for (const auto &[key, m] : RefMission::cacheMap) {
        // A goal behind an earlier one of its kind would be collected the moment it shows.
        if (m.MissionType == MissionType::ReachFloorAny) {
            EXPECT_GT(m.Condition, lastFloor) << m.MissionId;
            lastFloor = m.Condition;
        } else if (m.MissionType == MissionType::UnlockFactory) {
            EXPECT_GT(m.Condition, lastOpened) << m.MissionId;
            lastOpened = m.Condition;
        }
        // Each kind names its factory differently. ReachFloor has it in FactorId and UnlockFactory
        // in Condition, while ReachFloorAny counts floors across factories of ten: floor 10 gives
        // (10 - 1) / 10 + 1 = 1, floor 11 gives 2 and floor 25 gives 3.
        int factory = m.MissionType == MissionType::ReachFloor      ? m.FactorId
                      : m.MissionType == MissionType::UnlockFactory ? m.Condition
                                                                    : (m.Condition - 1) / 10 + 1;
        bool found = false;
        for (const auto &[wkey, world] : RefWorld::cacheMap) {
            // Both ends belong to the world, so a world with one factory has the same number in
            // both columns.
            if (factory >= world.StartFactory && factory <= world.EndFactory) {
                kinds[world.Index].insert(m.MissionType);
                found = true;
            }
        }
        EXPECT_TRUE(found) << m.MissionId << " aims at no world's factory";
        if (m.MissionType == MissionType::ReachFloor) {
            EXPECT_LE(m.Condition, 10) << m.MissionId; // a factory has ten floors
        }
    }
    for (const auto &[wkey, world] : RefWorld::cacheMap) {
        // A world that no mission aims at gets an empty set from this lookup and fails with a size
        // of 0.
        EXPECT_EQ(kinds[world.Index].size(), 3u) << world.Index; // all three story kinds
    }
}

TEST_F(MetaTablesTest, TheStoryPaysForEveryCEOHire) {
    // Hires cost 0, 20, 40 ...; the story missions alone pay for all of them, so
    // the repeating sources fund levels, epic research, skips and the shop.
    double hires = 0;
    // The first hire is free because i starts at 0. With twelve CEOs and a step of 20 the total is
    // 20 * 66 = 1320 diamonds.
    for (size_t i = 0; i < RefCEO::cacheMap.Size(); ++i) {
        hires += CEOMgr::HIRE_PRICE_STEP * static_cast<double>(i);
    }
    double story = 0;
    for (const auto &[key, m] : RefMission::cacheMap) {
        // The sum below adds values whatever their type, so it is a sum of diamonds only while
        // this holds.
        EXPECT_EQ(m.RewardType, RewardType::Diamond) << m.MissionId;
        story += m.RewardValue;
    }
    // If the hires cost nothing, the next comparison would pass without proving anything.
    EXPECT_GT(hires, 0);
    EXPECT_GE(story, hires);
}

TEST_F(MetaTablesTest, EveryAchievementCountsAProductOfItsWorld) {
    for (const auto &[key, ach] : RefAchievement::cacheMap) {
        const RefWorld *world = RefWorld::cacheMap.Find(ach.WorldID);
        // This has to stop the test, because the world's factory range is read through the pointer
        // further down.
        ASSERT_NE(world, nullptr) << ach.Index;
        if (ach.ProductID == 0) {
            continue; // any product
        }
        bool made = false;
        for (const auto &[id, floor] : RefFloor::cacheMap) {
            // One floor is enough, but it must lie in the world's own factory range. A product
            // made only in another world could never be counted towards this achievement.
            made |= floor.ProductID == ach.ProductID && floor.Factory >= world->StartFactory &&
                    floor.Factory <= world->EndFactory;
        }
        EXPECT_TRUE(made) << ach.Index << " counts product " << ach.ProductID
                          << ", made nowhere in its world";
    }
}

TEST_F(MetaTablesTest, EveryCEOHasAPortraitOfItsOwn) {
    std::set<std::string> icons;
    for (const auto &[key, ceo] : RefCEO::cacheMap) {
        EXPECT_FALSE(ceo.Icon.empty()) << ceo.Name;
        // The insert reports false when the icon is already in the set, so the second CEO with the
        // same portrait is the one named.
        EXPECT_TRUE(icons.insert(ceo.Icon).second) << ceo.Name << " shares " << ceo.Icon;
    }
}

TEST_F(MetaTablesTest, NoBoostIsAWorseDealPerDiamondThanAnyTimeWarp) {
    // The manager starts after the fixture has loaded the tables, because its lists are built from
    // the shop rows.
    ShopMgr::Instance().Init();
    const auto &warps = ShopMgr::Instance().GetTypeList(ItemType::TimeWarp);
    const auto &boosts = ShopMgr::Instance().GetTypeList(ItemType::Boost);
    ASSERT_FALSE(warps.empty());
    ASSERT_FALSE(boosts.empty());
    // The measure is seconds of income for each diamond. A warp of 3600 seconds for 20 diamonds
    // comes to 180.
    auto perDiamond = [](const ShopItemInfo *item) {
        return item->GetIncomeSeconds() / static_cast<double>(item->refShop->Param);
    };
    double bestWarp = 0;
    for (const ShopItemInfo *warp : warps) {
        // The best warp sets the bar, so a boost that is merely better than the weakest warp still
        // fails. An equal rate is accepted.
        bestWarp = std::max(bestWarp, perDiamond(warp));
    }
    for (const ShopItemInfo *boost : boosts) {
        EXPECT_GE(perDiamond(boost), bestWarp) << boost->refShop->Desc;
    }
}

// "3600" -> "1-Hour ", "86400" -> "1-Day ", "1800" -> "30-Minute ".
std::string LengthWords(int seconds) {
    // The longest unit is tried first, because a full day also divides by 3600 and would otherwise
    // read "24-Hour ". 90000 seconds are no whole number of days and give "25-Hour ".
    if (seconds % 86400 == 0) {
        return std::to_string(seconds / 86400) + "-Day ";
    }
    if (seconds % 3600 == 0) {
        return std::to_string(seconds / 3600) + "-Hour ";
    }
    // Seconds beyond the last full minute are dropped: 90 gives "1-Minute ".
    return std::to_string(seconds / 60) + "-Minute ";
}

TEST_F(MetaTablesTest, ShopNamesStateWhatTheItemGives) {
    // The purchase says "Get <name> Boost!", so a boost's name is its length and
    // multiplier, in the words its boost row really has; a warp's name is its length.
    for (const auto &[key, item] : RefShop::cacheMap) {
        if (item.ItemType == ItemType::TimeWarp) {
            EXPECT_EQ(item.Desc, LengthWords(item.Value) + "Time Warp");
            continue;
        }
        const RefBoost *boost = RefBoost::cacheMap.Find(item.Value);
        ASSERT_NE(boost, nullptr) << item.ItemId;
        // The multiplier is cut to a whole number, so 2.5 would be written as x2. The closing
        // space matters: without it "1-Hour x2" would also match a name that begins with "1-Hour
        // x20".
        std::string words =
            LengthWords(boost->Time) + "x" + std::to_string(static_cast<int>(boost->Multiple)) + " ";
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for a prefix. Words after it are allowed, unlike in the name of a warp.
        EXPECT_EQ(item.Desc.rfind(words, 0), 0u) << item.Desc << " vs " << words;
        EXPECT_EQ(item.Desc.find("Boost"), std::string::npos) << item.Desc; // no "Boost Boost!"
    }
}

} // namespace

TEST_F(MetaTablesTest, TheWheelIsASmallBonusPerSpin) {
    // A spin costs one advert and nothing limits them: the bot spins about 75 times an hour, so a
    // spin worth more than a few minutes of income or a couple of diamonds outweighs the game.
    double weight = 0, incomeSeconds = 0, diamonds = 0;
    for (const auto &[key, slice] : RefSpin::cacheMap) {
        // Every slice adds to the weight, whatever it pays, so the results are averages over all
        // spins and the probabilities need not add up to 1. With a weight of 1 on 600 seconds and
        // 3 on 2 diamonds, a spin averages 150 seconds and 1.5 diamonds.
        weight += slice.Probability;
        if (slice.RewardType == RewardType::Coin) {
            incomeSeconds += slice.Probability * slice.Value;
        } else if (slice.RewardType == RewardType::Diamond) {
            diamonds += slice.Probability * slice.Value;
        }
    }
    // This guards the divisions below, which an empty table or all-zero probabilities would turn
    // into 0 / 0.
    ASSERT_GT(weight, 0);
    EXPECT_GT(incomeSeconds / weight, 0);
    // The limit of 180 is three minutes of income. Together with the checks against 0, both kinds
    // of reward must be on the wheel and both must stay small.
    EXPECT_LE(incomeSeconds / weight, 180);
    EXPECT_GT(diamonds / weight, 0);
    EXPECT_LE(diamonds / weight, 2);
}
