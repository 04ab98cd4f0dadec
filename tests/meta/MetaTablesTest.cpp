// The shipped meta tables: they load cleanly and hold together with the
// rules that read them (ids that exist, totals that stay in range).
#include "MetaFixture.h"

#include "host/Log.h"
#include "meta/MetaEnums.h"
#include "refdata/RefAchievement.h"
#include "refdata/RefBoost.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"
#include "refdata/RefMission.h"
#include "refdata/RefShop.h"
#include "refdata/RefSpin.h"
#include "refdata/RefTipGift.h"
#include "refdata/RefTipGuide.h"
#include "refdata/RefTipNews.h"
#include "refdata/RefUpgrade.h"
#include "refdata/RefWorld.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadShipped(const std::string &name) {
    std::ifstream in(std::string(STACKYARD_SOURCE_DIR) + "/assets/refdata/" + name + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

template <class T> void LoadShipped() { LoadTable<T>(ReadShipped(T::TableName())); }

class MetaTablesTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        host::LogCapture log;
        LoadShipped<RefWorld>();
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
        for (std::string id; std::getline(ids, id, ',');) {
            const RefCEOSkill *skill = RefCEOSkill::cacheMap.Find(std::stoi(id));
            ASSERT_NE(skill, nullptr) << ceo.Name << " skill " << id;
            atMax[skill->CEOSkillType] += skill->Add * 5;
        }
    }
    EXPECT_EQ(atMax.size(), 7u); // every skill type is on offer
    for (auto [type, total] : atMax) {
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
        EXPECT_EQ(mission.FactorId != 0, t == MissionType::ReachFloor) << mission.MissionId;
        EXPECT_GT(mission.Condition, 0);
        EXPECT_GT(mission.RewardValue, 0);
    }
}

TEST_F(MetaTablesTest, ResearchIsPricedAndStaysBelowFreeInEveryWorld) {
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
                EXPECT_NE(RefWorld::cacheMap.Find(up.WorldID), nullptr) << up.Index;
            }
            if (up.WorldID == world.Index || up.WorldID == 0) {
                common += up.UpgradeType == UpgradeType::Common;
                // Every world has its own research for floors 1-3 speed and both bonus lengths.
                efficiency += up.ProfitType == ProfitType::Efficiency && up.WorldID == world.Index;
                autoMinutes += up.ProfitType == ProfitType::AutoCollectTime && up.WorldID == world.Index;
                boostMinutes += up.ProfitType == ProfitType::BoostTime && up.WorldID == world.Index;
                if (up.ProfitType == ProfitType::ResearchCost) {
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
        int count = 0, smallest = 1 << 30;
        for (const auto &[key, ach] : RefAchievement::cacheMap) {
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
        EXPECT_GT(item.Param, 0);
        EXPECT_LE(item.Param, 250);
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
    EXPECT_EQ(cash, 1);
    EXPECT_EQ(gold, 1);
    bool earlyGuide = false;
    for (const auto &[key, guide] : RefTipGuide::cacheMap) {
        EXPECT_GT(guide.Time, 0) << guide.Index; // a guide without cooldown is never offered
        earlyGuide |= guide.Time < 120 && guide.TipGuideType == TipGuideType::Mission;
    }
    EXPECT_TRUE(earlyGuide);
    for (const auto &[key, news] : RefTipNews::cacheMap) {
        EXPECT_FALSE(news.Title.empty());
        EXPECT_FALSE(news.Desc.empty());
    }
}

} // namespace
