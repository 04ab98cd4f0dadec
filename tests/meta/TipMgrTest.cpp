// Tips: the gift, guide and news timers, show counts and cooldowns.
#include "MetaFixture.h"

#include "economy/FactoryMgr.h"
#include "meta/TipGiftInfo.h"
#include "meta/TipGuideInfo.h"
#include "meta/TipMgr.h"
#include "meta/UpgradeMgr.h"
#include "refdata/RefTipGift.h"
#include "refdata/RefTipGuide.h"
#include "refdata/RefTipNews.h"
#include "refdata/RefUpgrade.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::string_view GIFTS = "tipgift\n"
                                   "Index\tTipGiftType\tDesc\n"
                                   "1\tCash\tCash crate\n"
                                   "2\tGoldProduct\tTreasure\n";
// Each row covers one case: a normal guide with a 60 s cooldown, a farm guide that would be ready
// first, after 10 s, and a guide whose cooldown is 0.
constexpr std::string_view GUIDES = "tipguide\n"
                                    "Index\tTipGuideType\tIconStr\tDesc\tTipGuildShowType\tTime\n"
                                    "1\tMission\tguide_mission\tMissions!\tSigle\t60\n"
                                    "2\tFarm\tguide_farm\tNever\tSigle\t10\n"
                                    "3\tShop\tguide_shop\tNo cooldown\tSigle\t0\n";
constexpr std::string_view NEWS = "tipnews\n"
                                  "Index\tTitle\tDesc\n"
                                  "1\tOne\tFirst news\n"
                                  "2\tTwo\tSecond news\n";

// Drives the three tip timers by hand and records the tips announced through ShowTip. Tests move
// time with Run and then look at the recorded tips and the managers' counters.
class TipMgrTest : public MetaTest {
protected:
    // The tables are loaded before tips.Init, which builds the tip lists from them. A test that
    // swaps a table has to call Init again.
    void SetUp() override {
        MetaTest::SetUp();
        LoadTable<RefTipGift>(GIFTS);
        LoadTable<RefTipGuide>(GUIDES);
        LoadTable<RefTipNews>(NEWS);
        // The callback keeps the pointer that was sent, not a copy. Tests cast these objects and
        // call Recycle on them, which changes the managers' own counters.
        Send::RegisterMsg(SendType::ShowTip, BroadcastCallBack(this, 1, [this](const MsgArgs &args) {
                              shown.push_back(args[0].As<TipInfo>());
                          }));
        tips.Init();
    }
    // Runs the tips for a stretch of game time in frames of dt.
    void Run(float seconds, float dt = 0.5f) {
        // The default step of 0.5 is exact in binary, so Run(129.5f) makes exactly 259 frames. A
        // step such as 0.1 would gather rounding error and could add or lose a frame near a
        // threshold.
        for (float t = 0; t < seconds; t += dt) {
            tips.tipGift.m_Update(dt);
            tips.tipGuide.m_Update(dt);
            tips.tipNews.m_Update(dt);
        }
    }
    int ShownOfType(TipType type) const {
        int n = 0;
        for (TipInfo *tip : shown) {
            n += tip->tipType == type;
        }
        return n;
    }
    // The manager is a singleton that outlives a test, so each test depends on the Init in SetUp
    // for fresh counters and timers.
    TipMgr &tips = TipMgr::Instance();
    std::vector<TipInfo *> shown;
};

TEST_F(TipMgrTest, FirstCashGiftAfter130SecondsAndTreasureAfter180) {
    Run(129.5f);
    EXPECT_EQ(ShownOfType(TipType::Gift), 0);
    Run(1.0f);
    ASSERT_EQ(ShownOfType(TipType::Gift), 1);
    // The static_cast is unchecked. It holds because the guide appears at 120 s and the gift at
    // 130 s, which makes the gift the newest entry.
    auto *gift = static_cast<TipGiftInfo *>(shown.back());
    EXPECT_EQ(gift->refTipGift->TipGiftType, TipGiftType::Cash);
    EXPECT_EQ(gift->GetIconStr(true, 0), "chest_16");
    Run(50.0f); // 180.5 s
    EXPECT_EQ(ShownOfType(TipType::Gift), 2);
    EXPECT_EQ(static_cast<TipGiftInfo *>(shown.back())->refTipGift->TipGiftType, TipGiftType::GoldProduct);
}

TEST_F(TipMgrTest, TreasureResearchShortensTheIntervalFromTheNextRoll) {
    LoadTable<RefUpgrade>(
        "upgrade\nIndex\tWorldID\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax"
        "\tGrindRate\n1\t0\tEpic\tMap\ti\tMap {0}\t10\t0.25\tGoldProduct\t5\t1\n");
    UpgradeMgr::Instance().Init();
    UpgradeMgr::Instance().GetInfo(1)->SetLv(2); // 0.5: 25 s shorter
    // The level was raised after Init, so the running interval is still 180. When it ends, the
    // next one is set from the research total: 2 x 0.25 = 0.5 takes off 25 s, which leaves 155.
    EXPECT_FLOAT_EQ(tips.tipGift.goldTime, 180);
    Run(180.0f);
    EXPECT_FLOAT_EQ(tips.tipGift.goldTime, 155);
}

TEST_F(TipMgrTest, TwoWaitingGiftsFreezeBothTimersAndBlockNews) {
    Run(181.0f);
    ASSERT_EQ(tips.tipGift.curShowCount, 2);
    // The cash timer had been running again since the gift at 130 s, yet it reads 0. With two
    // gifts waiting the timers are held at zero, not merely paused, so they start over once a gift
    // is closed.
    EXPECT_EQ(tips.tipGift.curTime, 0);
    EXPECT_EQ(tips.tipGift.curGoldTime, 0);
    size_t before = shown.size();
    Run(600.0f);
    EXPECT_EQ(ShownOfType(TipType::Gift), 2);
    EXPECT_EQ(tips.tipGift.curTime, 0);
    EXPECT_EQ(tips.tipGift.curGoldTime, 0);
    // No news while gifts wait (guides may still appear).
    EXPECT_EQ(ShownOfType(TipType::News), 0);
    EXPECT_FALSE(tips.CanShowNews());
    EXPECT_GE(shown.size(), before);

    // Closing one gift window lets the timers run again.
    auto gift =
        std::find_if(shown.begin(), shown.end(), [](TipInfo *t) { return t->tipType == TipType::Gift; });
    (*gift)->Recycle();
    EXPECT_EQ(tips.tipGift.curShowCount, 1);
    Run(1.0f);
    EXPECT_GT(tips.tipGift.curTime, 0);
}

TEST_F(TipMgrTest, GuidesNeedTheirCooldownAndTheirScreen) {
    // The mission guide is ready after 60 s; the roll comes at 120 s.
    Run(119.5f, 0.5f);
    // The mission guide has been ready since 60 s but has to wait for the roll. The farm guide,
    // ready since 10 s, would be a candidate too if its type were allowed.
    EXPECT_EQ(ShownOfType(TipType::Guide), 0);
    Run(0.5f, 0.5f);
    ASSERT_EQ(ShownOfType(TipType::Guide), 1);
    auto *guide = static_cast<TipGuideInfo *>(shown.back());
    // Farm guides are never offered; a guide with no cooldown never becomes ready.
    EXPECT_EQ(guide->refTipGuide->TipGuideType, TipGuideType::Mission);
    // The first argument picks the icon: true gives the common tip icon, false the IconStr of the
    // guide's own row.
    EXPECT_EQ(guide->GetIconStr(true, 0), "tip!03");
    EXPECT_EQ(guide->GetIconStr(false, 0), "guide_mission");
    EXPECT_EQ(tips.tipGuide.curShowCount, 1);
    // InfoList follows the table order, so entry 2 is the shop guide with Time 0.
    EXPECT_FALSE(static_cast<TipGuideInfo *>(tips.tipGuide.InfoList()[2].get())->canUse);

    // Handed back, it waits its cooldown again before the next offer.
    guide->Recycle();
    EXPECT_EQ(tips.tipGuide.curShowCount, 0);
    EXPECT_FLOAT_EQ(guide->curTime, 60);
    EXPECT_FALSE(guide->canUse);
}

TEST_F(TipMgrTest, NewsEachOnceAndOnlyWithoutOtherTips) {
    // Keep gifts and guides quiet: no rows.
    LoadTable<RefTipGift>("tipgift\nIndex\tTipGiftType\tDesc\n");
    LoadTable<RefTipGuide>("tipguide\nIndex\tTipGuideType\tIconStr\tDesc\tTipGuildShowType\tTime\n");
    // A second Init is needed so that the manager drops the gifts and guides built in SetUp.
    tips.Init();
    EXPECT_EQ(tips.tipNews.maxShowCount, 1);

    Run(180.0f);
    ASSERT_EQ(ShownOfType(TipType::News), 1);
    EXPECT_EQ(shown.back()->GetIconStr(true, 0), "iconNews");
    // The open item fills the single place that maxShowCount allows, so 600 s more bring nothing
    // new.
    Run(600.0f); // the first is still open
    EXPECT_EQ(ShownOfType(TipType::News), 1);
    shown.back()->Recycle();
    Run(180.0f);
    ASSERT_EQ(ShownOfType(TipType::News), 2);
    // The entries are pointers to the tip objects, so unequal pointers mean that the second offer
    // was the other row.
    EXPECT_NE(shown[0], shown[1]);
    shown.back()->Recycle();
    // 1000 s is more than five times the 180 s that sufficed for each item, and nothing is open
    // that could block a third one.
    Run(1000.0f); // every news item was shown once
    EXPECT_EQ(ShownOfType(TipType::News), 2);

    // A waiting gift blocks news.
    tips.tipGift.ChangeShowCount(1);
    EXPECT_FALSE(tips.CanShowNews());
}

} // namespace
