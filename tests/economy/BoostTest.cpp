// Boost items and timers on a fake wall clock: adding, extending, summing,
// ending, surviving a restart, the save points and the bonus-offer pacing.
#include "EconomyFixture.h"
#include "framework/LocalSave.h"

using namespace economytest;

namespace {

// The recorder is a member, so it exists before SetUp and also hears what the managers send while
// starting. SetUp empties it last, which lets a test count messages from zero.
struct BoostTest : EconomyTest {
    BusRecorder bus{SendType::TotalBoostMulChange, SendType::OnBoostOn, SendType::BoostTime,
                    SendType::BoostBackpackChange, SendType::ShowFlyReward};
    BoostMgr &boosts = BoostMgr::Instance();
    void SetUp() override {
        EconomyTest::SetUp();
        InitManagers();
        bus.Clear();
    }
    // Cuts the fake clock to whole seconds, the unit in which the timers keep and save their
    // moments.
    int64_t Now() const { return static_cast<int64_t>(clock->NowSecondsExact()); }
    // Seconds of wall clock and play together, in one-second frames.
    void Play(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // The wall clock moves before the frame, so timers ticked in that frame already see
            // the new second. Frame alone leaves the wall clock where it is.
            clock->Advance(1);
            Frame(1);
        }
    }
};

} // namespace

TEST_F(BoostTest, UsingAnItemStartsItsTimer) {
    // With the second argument false the item goes to the backpack; with true, as in the next
    // test, its time starts at once.
    boosts.AddBoost(1, false, false);
    EXPECT_EQ(boosts.GetInfo(1)->BoostBackpack(), 1);
    EXPECT_EQ(LocalSave::GetInt("BoostBackpack_1", 0), 1);
    EXPECT_EQ(bus.Count(SendType::BoostBackpackChange), 1u);
    int64_t start = Now();
    boosts.GetInfo(1)->Use(1);
    EXPECT_EQ(boosts.GetInfo(1)->BoostBackpack(), 0);
    BoostTimer *t = boosts.GetTimer(BoostType::Boost_x2);
    // TotalTime is the moment the boost ends, not a length: row 1 gives 600 seconds, counted from
    // the use.
    EXPECT_EQ(t->TotalTime(), start + 600);
    EXPECT_EQ(LocalSave::GetString("BoostTotalTime_Boost_x2", ""), std::to_string(start + 600));
    EXPECT_EQ(LocalSave::GetString("BoostLastTime_Boost_x2", ""), std::to_string(start));
    EXPECT_EQ(boosts.GetTotalMul(), 2.0f);
    EXPECT_EQ(bus.Count(SendType::TotalBoostMulChange), 1u);
    EXPECT_TRUE(bus.Last(SendType::OnBoostOn)->args[0].AsBool());
}

TEST_F(BoostTest, ASecondItemExtendsTheRunningTimer) {
    int64_t start = Now();
    boosts.AddBoost(1, true, false);
    Play(100);
    bus.Clear();
    boosts.AddBoost(1, true, false);
    // The second 600 seconds go on the old end, start + 600, which makes 1200. Counting from the
    // present moment would give only 100 + 600 = 700.
    EXPECT_EQ(boosts.GetTimer(BoostType::Boost_x2)->TotalTime(), start + 1200);
    EXPECT_EQ(boosts.GetTotalMul(), 2.0f);
    EXPECT_EQ(bus.Count(SendType::TotalBoostMulChange), 0u);
    // Three at once add three times the row's seconds.
    for (int i = 0; i < 3; ++i) {
        boosts.AddBoost(3, false, false);
    }
    boosts.GetInfo(3)->Use(3);
    EXPECT_EQ(boosts.GetTimer(BoostType::Boost_x5)->TotalTime(), Now() + 900);
}

TEST_F(BoostTest, MultipliersAddAndFallBackAsBoostsEnd) {
    // The x2 boost ends at second 10 and the x5 at second 20. While both run their multipliers are
    // summed, 2 + 5 = 7, not multiplied to 10.
    boosts.AddTime(BoostType::Boost_x2, 10);
    boosts.AddTime(BoostType::Boost_x5, 20);
    EXPECT_EQ(boosts.GetTotalMul(), 7.0f);
    EXPECT_EQ(boosts.GetBoostMulDes().value_or(""), "x7");
    Play(9);
    EXPECT_EQ(boosts.GetTotalMul(), 7.0f);
    Play(1);
    EXPECT_EQ(boosts.GetTotalMul(), 5.0f);
    // The multiplier applies to every credited item.
    Factory(1)->AddCoin(10);
    EXPECT_EQ(Factory(1)->Coin(), 50);
    bus.Clear();
    Play(10);
    // With nothing running the total is 1, not the 0 of an empty sum, which would wipe out
    // credited coins.
    EXPECT_EQ(boosts.GetTotalMul(), 1.0f);
    EXPECT_FALSE(bus.Last(SendType::OnBoostOn)->args[0].AsBool());
    EXPECT_FALSE(boosts.GetBoostMulDes().has_value());
    // Stopped timers are not checked any more.
    bus.Clear();
    Play(5);
    EXPECT_EQ(bus.Count(SendType::BoostTime), 0u);
}

TEST_F(BoostTest, RunningTimersReportTheirSecondsLeftEverySecond) {
    boosts.AddTime(BoostType::Boost_x4, 5);
    Play(2);
    auto *m = bus.Last(SendType::BoostTime);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->args[0].AsEnum<BoostType>(), BoostType::Boost_x4);
    EXPECT_EQ(m->args[1].AsInt64(), 3);
    EXPECT_EQ(m->args[2].AsFloat(), 4.0f);
}

TEST_F(BoostTest, TimersSurviveARestartAndRunOutWhileClosed) {
    boosts.AddTime(BoostType::Boost_x10, 60);
    boosts.AddTime(BoostType::Boost_x4, 600);
    // Only the wall clock moves, without a frame, so no tick can end a timer; Init has to work it
    // out from the saved moments.
    clock->Advance(120); // closed for two minutes
    bus.Clear();
    boosts.Init();
    EXPECT_FALSE(boosts.GetTimer(BoostType::Boost_x10)->inUse);
    EXPECT_TRUE(boosts.GetTimer(BoostType::Boost_x4)->inUse);
    EXPECT_EQ(boosts.GetTotalMul(), 4.0f);
    // One report per timer at start-up; the ended one with a negative count.
    EXPECT_EQ(bus.Count(SendType::BoostTime), 9u);
    bool sawNegative = false;
    for (const auto &msg : bus.Of(SendType::BoostTime)) {
        if (msg.args[0].AsEnum<BoostType>() == BoostType::Boost_x10) {
            // The boost had 60 seconds and the game was closed for 120: 60 - 120 = -60.
            sawNegative = msg.args[1].AsInt64() == -60;
        }
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_FALSE(bus.messages.empty());
    EXPECT_EQ(bus.messages.back().type, SendType::OnBoostOn);
}

TEST_F(BoostTest, UsingMoreThanOwnedChangesNothing) {
    boosts.GetInfo(2)->Use(1);
    EXPECT_TRUE(log.Has(host::LogLevel::Error, "Not much boost_2"));
    EXPECT_EQ(boosts.GetTimer(BoostType::Boost_x4)->TotalTime(), 0);
    boosts.AddBoost(2, false, false);
    // A negative count must be refused: taken at face value, 1 - (-3) would leave 4 items in the
    // backpack.
    boosts.GetInfo(2)->Use(-3);
    EXPECT_EQ(boosts.GetInfo(2)->BoostBackpack(), 1);
    // Unknown slots and types are ignored.
    boosts.AddBoost(77, true, false);
    EXPECT_EQ(boosts.GetInfo(77), nullptr);
    // A type without a table row still has a timer, multiplying by 1.
    EXPECT_EQ(boosts.GetTimer(BoostType::Boost_x1000)->multiple, 1.0f);
}

TEST_F(BoostTest, SaveGameMarksTheSavePointsForTheOfflineReward) {
    boosts.AddTime(BoostType::Boost_x4, 300);
    boosts.AddTime(BoostType::Boost_x2, 100);
    Play(50);
    Send::SendMsg(SendType::SaveGame);
    EXPECT_EQ(boosts.GetTimer(BoostType::Boost_x2)->LastTime(), Now());
    auto dic = boosts.GetUseTimeDic();
    ASSERT_EQ(dic.size(), 2u);
    // At the save 50 seconds are used up, so 100 - 50 and 300 - 50 remain. The x4 boost was
    // started first but comes second: the list does not follow the starting order.
    EXPECT_EQ(dic[0], (std::pair<float, int64_t>{2.0f, 50}));
    EXPECT_EQ(dic[1], (std::pair<float, int64_t>{4.0f, 250}));
    EXPECT_EQ(boosts.GetTimer(BoostType::Boost_x4)->GetChange(), 250);
    EXPECT_EQ(boosts.GetTimer(BoostType::Boost_x5)->GetChange(), 0);
}

TEST_F(BoostTest, BonusOfferAtMostEverySixtySecondsWhileNoneIsShown) {
    for (int i = 0; i < 59; ++i) {
        // Frame moves game time while the wall clock stands still, so the 60 seconds between
        // offers are seconds of play.
        Frame(1);
    }
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 0u);
    Frame(1);
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 1u);
    EXPECT_TRUE(boosts.IsShowFly());
    // 200 seconds would have room for three more offers; the one still shown holds them back until
    // HideFlyReward.
    for (int i = 0; i < 200; ++i) {
        Frame(1);
    }
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 1u);
    Send::SendMsg(SendType::HideFlyReward);
    EXPECT_FALSE(boosts.IsShowFly());
    for (int i = 0; i < 60; ++i) {
        Frame(1);
    }
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 2u);
}

TEST_F(BoostTest, AMultipleThatIsNotANumberCountsAsOne) {
    // A damaged Multiple cell must not turn the total, and every offline reward, into NaN.
    LoadText<RefBoost>("boosts\nIndex\tBoostType\tMultiple\tTime\tIconStr\n"
                       "1\tBoost_x2\tnan\t600\tb2\n"
                       "2\tBoost_x4\tInfinity\t300\tb4\n");
    // SetUp has already started the managers on the small table, so they are started again to pick
    // up the replaced rows.
    InitManagers();
    boosts.AddBoost(1, true, false);
    boosts.AddBoost(2, true, false);
    EXPECT_FLOAT_EQ(boosts.GetTimer(BoostType::Boost_x2)->multiple, 1);
    EXPECT_FLOAT_EQ(boosts.GetTimer(BoostType::Boost_x4)->multiple, 1);
    EXPECT_FLOAT_EQ(boosts.GetTotalMul(), 2);
    Send::SendMsg(SendType::SaveGame);
    // 1000 seconds at 10 per second, from the save point on: for 300 seconds both boosts run (1 +
    // 1 = 2, so 6000), for the next 300 only the first (3000), and the last 400 are unboosted
    // (4000), 13000 in total.
    EXPECT_DOUBLE_EQ(OfflineMgr::Instance().CountBoostReward(10, 1000),
                     2 * 10 * 300 + 1 * 10 * 300 + 10 * 400);
}
