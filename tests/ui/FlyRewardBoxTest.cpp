// The flying bonus box in the real game: which bonus it offers, what a cash box
// pays, its drifts, its timeout and exit, a tap at any time, and an offer that
// arrives with no income; and the bonus-timer rows of the top panel.
#include "GameScreenFixture.h"
#include "economy/BoostMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/EconomyFixture.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Transform.h"
#include "host/ui/Text.h"
#include "ui/panels/FlyRewardProxy.h"
#include "ui/panels/TimePanelProxy.h"
#include "ui/panels/TimeProgressView.h"
#include "ui/panels/TopPanelProxy.h"
#include "ui/windows/FlyRewardWindow.h"
#include "ui/windows/MainWindow.h"

#include <set>

using economytest::BusRecorder;

namespace {

// Drives the flying bonus box and the bonus timers by sending the game's own messages, then reads
// the box, the bonus window, the gold and the ads. SetUp gives the factory a steady income,
// because an offer without income is dropped. ShowFlyReward picks a bonus and starts the box on
// its way; a tap leads to the bonus window, while a box left alone flies out. Both ways end in one
// HideFlyReward, which BusRecorder counts from the moment it is made. Time passes just in Run,
// Frame and the tap helpers, so the waits follow the box's own timings.
class FlyRewardBoxTest : public GameScreenTest {
protected:
    void SetUp() override {
        // The base brings the game to the main screen first, which creates the MainWindow that Box
        // reads from.
        GameScreenTest::SetUp();
        SetIncome(2.5);
        Send::SendMsg(SendType::FloorUnlock);
        Frame();
    }
    static FlyRewardProxy &Box() { return *MainWindow::Instance()->flyRewardProxy; }
    static bool Shown() { return Box().ItemGO->ActiveSelf(); }
    // Starts the speed-up and the automatic collection as the bonus window does.
    static void RunBothBonuses() {
        Open(SendType::OpenBoost);
        Open(SendType::OpenAutoCollect);
        ASSERT_TRUE(FactoryMgr::Instance().BoostOpen());
        ASSERT_TRUE(FactoryMgr::Instance().AutoCollect());
    }
    // Starts a bonus; the speed-up recounts every income, so the test's income is set again.
    static void Open(SendType bonus) {
        Send::SendMsg(bonus);
        SetIncome(2.5);
    }
    static std::set<FlyRewardType> OfferedKinds(int offers) {
        std::set<FlyRewardType> kinds;
        for (int i = 0; i < offers; ++i) {
            // No frame passes between offers, and a box already on show takes the new bonus at
            // once, so many draws cost no game time.
            Send::SendMsg(SendType::ShowFlyReward);
            kinds.insert(Box().curRewardType);
        }
        return kinds;
    }
};

TEST_F(FlyRewardBoxTest, ARunningBonusIsNeverOfferedAgain) {
    using K = FlyRewardType;
    // The bonus is drawn at random, so many offers are gathered and the sets compared whole: a
    // kind that is missing fails just as one that shouldn't be there does.
    EXPECT_EQ(OfferedKinds(60), (std::set<K>{K::Coin, K::AutoCollect, K::Boost}));
    Open(SendType::OpenBoost);
    EXPECT_EQ(OfferedKinds(60), (std::set<K>{K::Coin, K::AutoCollect}));
    Open(SendType::OpenAutoCollect);
    EXPECT_EQ(OfferedKinds(30), (std::set<K>{K::Coin}));
}

// Each model of the box is shown only for its own bonus.
TEST_F(FlyRewardBoxTest, TheBoxShowsTheModelOfItsBonus) {
    const std::map<FlyRewardType, std::string> model{{FlyRewardType::AutoCollect, "Bonus_1"},
                                                     {FlyRewardType::Boost, "Bonus_2"},
                                                     {FlyRewardType::Coin, "Bonus_3"}};
    // Makes sure the loop below has all three models to look at.
    ASSERT_EQ(Box().rewardModelList.size(), 3u);
    for (int i = 0; i < 20; ++i) {
        Send::SendMsg(SendType::ShowFlyReward);
        for (host::Transform *m : Box().rewardModelList) {
            // The comparison works both ways: the model of the current bonus must be shown and the
            // other two hidden, including the one left from the offer before.
            EXPECT_EQ(m->GetGameObject()->ActiveSelf(),
                      m->GetGameObject()->Name() == model.at(Box().curRewardType));
        }
    }
}

TEST_F(FlyRewardBoxTest, ACashBoxAt2Point5PerSecondPays750AfterTheAdWithoutFlyingCoins) {
    // With both timed bonuses running, cash is the one kind left to offer, so the random draw
    // can't change this test.
    RunBothBonuses();
    Send::SendMsg(SendType::ShowFlyReward);
    ASSERT_EQ(Box().curRewardType, FlyRewardType::Coin);
    // 750 is 300 seconds of income at 2.5 per second.
    EXPECT_DOUBLE_EQ(Box().reward, 750.0);
    Run(2.5f); // entered
    // Made after the entry, so it counts just what the tap and the collecting send.
    BusRecorder bus{SendType::HideFlyReward, SendType::ShowFlyCoin};
    // The box is moving and other widgets may lie over it, so the tap waits for a frame in which
    // the box is the topmost thing at its own middle.
    ASSERT_TRUE(TapWhenUncovered(Box().btnReward->GetGameObject()));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(bus.Count(SendType::HideFlyReward), 1u);
    Run(0.5f);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("FlyRewardWindow"));
    FlyRewardWindow *win = FlyRewardWindow::Instance();
    // The expected text comes from the game's own number formatter, so this checks the amount and
    // not the way it is written.
    EXPECT_EQ(win->txtReward->GetText(), ToolMgr::Instance().ACNum(750, false, 3));
    EXPECT_EQ(win->txtTitle->GetText(), "Free Cash");
    const double gold = CurrencyMgr::Instance().Gold();
    ASSERT_TRUE(Tap(win->btnCollect->GetGameObject()));
    Run(0.5f);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold + 750);
    EXPECT_EQ(ads->RewardedShown(), std::vector<std::string>{"fly"});
    EXPECT_EQ(bus.Count(SendType::ShowFlyCoin), 0u);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("FlyRewardWindow"));
}

TEST_F(FlyRewardBoxTest, ALeftAloneBoxLeavesAfter30SecondsAndItsExitAndTellsTheBoostManagerOnce) {
    Send::SendMsg(SendType::ShowFlyReward);
    BusRecorder bus{SendType::HideFlyReward};
    // At 29.5 s the box is still waiting. At 30.5 s it is on its way out but visible, and no
    // message has gone out yet. By 32.7 s the exit is over, the box hidden and the message sent.
    Run(29.5f);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(Box().isRecycle);
    Run(1.0f);
    EXPECT_TRUE(Box().isRecycle) << "leaving";
    EXPECT_TRUE(Shown());
    EXPECT_EQ(bus.Count(SendType::HideFlyReward), 0u);
    Run(2.2f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(bus.Count(SendType::HideFlyReward), 1u);
    EXPECT_FALSE(BoostMgr::Instance().IsShowFly());
    // Three more seconds would bring out a second message if the timeout or the exit ran again.
    Run(3.0f);
    EXPECT_EQ(bus.Count(SendType::HideFlyReward), 1u);
}

TEST_F(FlyRewardBoxTest, ATapDuringTheExitOpensTheBonusWindowAndHidesTheBoxAtOnce) {
    Send::SendMsg(SendType::ShowFlyReward);
    // 0.8 s past the timeout is inside the exit, so the box is leaving and can still be tapped.
    Run(30.8f);
    ASSERT_TRUE(Box().isRecycle);
    ASSERT_TRUE(Shown());
    BusRecorder bus{SendType::HideFlyReward};
    ASSERT_TRUE(TapWhenUncovered(Box().btnReward->GetGameObject()));
    EXPECT_FALSE(Shown());
    // Longer than what was left of the exit, so an exit that kept running would have sent its own
    // HideFlyReward and made the count 2.
    Run(3.0f);
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("FlyRewardWindow"));
    EXPECT_EQ(bus.Count(SendType::HideFlyReward), 1u) << "the stopped exit sends nothing more";
}

// Entry to positive x, then drifts every 7 s that alternate sides and never repeat a target.
TEST_F(FlyRewardBoxTest, DriftTargetsNeverRepeatAndAlternateSides) {
    Send::SendMsg(SendType::ShowFlyReward);
    // Just past the entry, so repePos and dir already belong to the first drift. Steps of 7 s from
    // here land shortly after the start of each following drift.
    Run(2.1f);
    glm::vec3 last = Box().repePos;
    int lastDir = Box().dir;
    EXPECT_EQ(lastDir, -1) << "the first drift goes back across";
    for (int drift = 0; drift < 3; ++drift) {
        Run(7.0f);
        SCOPED_TRACE(drift);
        EXPECT_NE(Box().repePos, last);
        // Starting from -1, the three rounds must give 1, -1 and 1.
        EXPECT_EQ(Box().dir, -lastDir);
        last = Box().repePos;
        lastDir = Box().dir;
    }
}

TEST(FlyRewardPath, StartsRaisedStepsAFifthWobblesAndEndsAtTheTarget) {
    const glm::vec3 start{2.0f, 2.0f, 99.0f};
    const glm::vec3 end{-2.0f, -4.0f, 99.0f};
    // The wobble is random, so the path is built 20 times to test the range and not one lucky
    // draw.
    for (int run = 0; run < 20; ++run) {
        const std::vector<glm::vec3> p = FlyRewardProxy::GetMovePath(start, end, 5);
        ASSERT_EQ(p.size(), 5u);
        // The first point is the start lifted by 0.4, from 2.0 to 2.4, and the wobble below is
        // measured from that height.
        EXPECT_EQ(p[0], glm::vec3(2.0f, 2.4f, 99.0f));
        for (size_t i = 1; i < 4; ++i) {
            // A fifth of the way from 2 to -2 is -0.8, so the middle points lie at 1.2, 0.4 and
            // -0.4. The last point is the target itself, which makes the final leg 1.6 wide, twice
            // the others.
            EXPECT_NEAR(p[i].x, 2.0f - 0.8f * static_cast<float>(i), 1e-5f);
            const float wobble = p[i].y - 2.4f;
            // Odd points lie 0.05 to 0.15 above the raised line and even ones as far below it. The
            // 1e-5 allows for float rounding at the edges.
            if (i % 2 == 1) {
                EXPECT_TRUE(wobble >= 0.05f - 1e-5f && wobble <= 0.15f + 1e-5f) << wobble;
            } else {
                EXPECT_TRUE(wobble >= -0.15f - 1e-5f && wobble <= -0.05f + 1e-5f) << wobble;
            }
            EXPECT_EQ(p[i].z, FlyRewardProxy::Z_POS);
        }
        EXPECT_EQ(p[4], end);
    }
}

// An offer with no income is dropped, but the boost manager hears of it and offers again.
TEST_F(FlyRewardBoxTest, AnOfferWithoutIncomeIsDroppedAndTheNextWaitStarts) {
    SetIncome(0);
    // Steps of a quarter second cover the 61 s wait in 244 frames instead of the 1830 that the
    // normal step would take.
    Run(61.0f, 0.25f);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(BoostMgr::Instance().IsShowFly()) << "the manager was told";
    SetIncome(2.5);
    // A second wait of the same length brings an offer only if the dropped one set the manager
    // waiting again.
    Run(61.0f, 0.25f);
    EXPECT_TRUE(Shown()) << "a later offer comes";
}

// Adds nothing of its own; it takes over the box's set-up and helpers and gives the timer test a
// suite name.
class BonusTimersTest : public FlyRewardBoxTest {};

TEST_F(BonusTimersTest, ARowAppearsWithTheSecondsLeftCountsDownOnceASecondAndLeavesWithItsBonus) {
    TimePanelProxy &timers = *MainWindow::Instance()->topPanelProxy->timePanelProxy;
    TimeProgressView &collect = *timers.viewList[0];
    TimeProgressView &boost = *timers.viewList[1];
    // A visible row adds 88 to the panel's height, so two rows make 176 and none makes 0.
    const float row = 76 + 12;
    // Reads the size afresh on each call, as the panel grows and shrinks during the test.
    auto height = [&] { return timers.ItemGO->GetRectTransform()->SizeDelta().y; };
    auto shownText = [](int seconds) {
        return ToolMgr::Instance().GetTimeDesc(static_cast<float>(seconds), true);
    };
    EXPECT_FALSE(collect.ItemGO->ActiveSelf());
    EXPECT_FLOAT_EQ(height(), 0);

    Send::SendMsg(SendType::OpenAutoCollect);
    EXPECT_TRUE(collect.ItemGO->ActiveSelf());
    EXPECT_FALSE(boost.ItemGO->ActiveSelf());
    EXPECT_FLOAT_EQ(height(), row);
    // Read before any frame has run, so the row and the manager must agree on the full time.
    const int full = FactoryMgr::Instance().GetCollectTime();
    EXPECT_EQ(collect.txtTime->GetText(), shownText(full));

    Run(0.5f);
    EXPECT_EQ(collect.txtTime->GetText(), shownText(full)) << "refreshed once a second, not every frame";
    Run(3.0f);
    // The last refresh was less than a second ago.
    const int left = FactoryMgr::Instance().GetCollectTime();
    // The text may lag the manager by up to a second: with 10 s left it can still show 11.
    EXPECT_TRUE(collect.txtTime->GetText() == shownText(left) ||
                collect.txtTime->GetText() == shownText(left + 1))
        << collect.txtTime->GetText() << " with " << left << " s left";
    // 3.5 s have run by now, so at least three whole seconds must be gone.
    EXPECT_LE(left, full - 3);

    Open(SendType::OpenBoost);
    EXPECT_TRUE(boost.ItemGO->ActiveSelf());
    EXPECT_FLOAT_EQ(height(), 2 * row);

    // The speed-up's remaining time is read now and 2 s are added for the row to go. The
    // collection has to outlast this wait, since its row is expected to stay.
    Run(static_cast<float>(FactoryMgr::Instance().GetBoostTime()) + 2.0f, 0.25f);
    EXPECT_FALSE(boost.ItemGO->ActiveSelf()) << "the speed-up ended";
    EXPECT_TRUE(collect.ItemGO->ActiveSelf());
    // The panel must shrink back to one row, not keep a gap where the speed-up was.
    EXPECT_FLOAT_EQ(height(), row);
}

} // namespace
