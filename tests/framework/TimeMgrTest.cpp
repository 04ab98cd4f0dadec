// The play-minute counter and the epoch timestamps.
#include "framework/TimeMgr.h"
#include "common/BusRecorder.h"
#include "framework/LocalSave.h"
#include "framework/MissionType.h"
#include "framework/Send.h"
#include "host/GameTime.h"
#include "host/Services.h"
#include "host/WallClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Read anew on each Income call, so a test can change the figure without setting the source again.
// The value outlives a test, so those that install the source set it first.
double g_income = 0;
double Income() { return g_income; }

// The mission reports the clock sent, and whether each carried the declared kinds.
struct MissionSpy {
    struct Seen {
        MissionType type;
        double value;
        int factory;
        // True only if all three arguments carry the exact kinds, so a value that merely converts
        // to the right number is still caught.
        bool typed;
    };
    // Records from construction on, so the spy has to be created before the frames it is meant to
    // watch.
    testkit::BusRecorder recorder{SendType::MissionValueAdd};

    // Decodes by position: mission type, amount, factory. It expects each recorded message to
    // carry these three arguments.
    std::vector<Seen> Reports() const {
        std::vector<Seen> out;
        for (const testkit::Message &m : recorder.messages) {
            const MsgArgs &a = m.args;
            out.push_back(
                {a[0].AsEnum<MissionType>(), a[1].AsDouble(), a[2].AsInt(),
                 a[0].IsEnum<MissionType>() && a[1].Is(MsgArg::Kind::Double) && a[2].Is(MsgArg::Kind::Int)});
        }
        return out;
    }
};

// The clock is advanced before Update so that the update works with this frame's delta.
void Frame(float dt) {
    host::Services::Get().Time().Advance(dt);
    TimeMgr::Instance().Update();
}

} // namespace

TEST(TimeMgr, NoIncomeNoMinutes) {
    MissionSpy spy;
    TimeMgr &clock = TimeMgr::Instance();
    clock.Init();
    // 200 seconds would be more than three minutes if they counted.
    for (int i = 0; i < 200; ++i) {
        Frame(1.0f); // no income source yet
    }
    // A source that reports zero is a separate case from having no source, and must count nothing
    // either.
    g_income = 0;
    clock.SetIncomeSource(&Income);
    for (int i = 0; i < 200; ++i) {
        Frame(1.0f);
    }
    EXPECT_EQ(clock.CountMinute(), 0);
    EXPECT_TRUE(spy.Reports().empty());
    EXPECT_FALSE(LocalSave::HasKey("CountMinute"));
}

TEST(TimeMgr, CountsMinutesOfIncomeAndReportsPlayTime) {
    // Stored before Init, because Init is what loads the saved counter.
    LocalSave::SetInt("CountMinute", 41);
    MissionSpy spy;
    TimeMgr &clock = TimeMgr::Instance();
    clock.Init();
    EXPECT_EQ(clock.CountMinute(), 41);
    g_income = 2.5;
    clock.SetIncomeSource(&Income);
    // 59 seconds stop one short of the minute, so the single frame after the loop is the one that
    // completes it.
    for (int i = 0; i < 59; ++i) {
        Frame(1.0f);
    }
    EXPECT_TRUE(spy.Reports().empty());
    Frame(1.0f);
    EXPECT_EQ(clock.CountMinute(), 42);
    EXPECT_EQ(LocalSave::GetInt("CountMinute", 0), 42);
    ASSERT_EQ(spy.Reports().size(), 1u);
    EXPECT_EQ(spy.Reports()[0].type, MissionType::PlayTime);
    // The report carries the one minute just added, not the running total of 42.
    EXPECT_EQ(spy.Reports()[0].value, 1.0);
    EXPECT_EQ(spy.Reports()[0].factory, 0);
    EXPECT_TRUE(spy.Reports()[0].typed);
}

TEST(TimeMgr, AStalledFrameCountsOneMinuteAndDropsTheRest) {
    MissionSpy spy;
    TimeMgr &clock = TimeMgr::Instance();
    clock.Init();
    g_income = 1;
    clock.SetIncomeSource(&Income);
    Frame(61.0f);
    EXPECT_EQ(clock.CountMinute(), 1);
    // The extra second is gone: 59 more seconds are not yet a minute.
    for (int i = 0; i < 59; ++i) {
        Frame(1.0f);
    }
    EXPECT_EQ(clock.CountMinute(), 1);
    Frame(1.0f);
    EXPECT_EQ(clock.CountMinute(), 2);
    // Ten minutes in one frame still add a single minute and a single report, giving three of each
    // over the test.
    Frame(600.0f);
    EXPECT_EQ(clock.CountMinute(), 3);
    EXPECT_EQ(spy.Reports().size(), 3u);
}

TEST(TimeMgr, TimestampsRoundHalvesToEven) {
    auto clock = std::make_unique<host::FakeWallClock>();
    // Ownership moves to the services on the next line, so this plain pointer is kept to set the
    // time. It is valid only while the services hold that clock.
    host::FakeWallClock *fake = clock.get();
    host::Services::Get().SetClock(std::move(clock));
    // A half goes to the even neighbour: 1700000000.5 stays at ...000, while 1700000001.5 goes up
    // to ...002. Halves of this size are exact in a double, so these rows are true ties.
    struct Case {
        double now;
        int64_t seconds;
    } cases[] = {{1'700'000'000.5, 1'700'000'000},
                 {1'700'000'001.5, 1'700'000'002},
                 {1'700'000'000.6, 1'700'000'001},
                 {1'700'000'000.4, 1'700'000'000},
                 {1'700'000'000.0, 1'700'000'000}};
    for (const Case &c : cases) {
        fake->Set(c.now);
        EXPECT_EQ(TimeMgr::GetTimeStamp(true), c.seconds) << std::fixed << c.now;
    }
    fake->Set(1'700'000'000.25);
    // Passing false asks for milliseconds, so the quarter second shows up as 250.
    EXPECT_EQ(TimeMgr::GetTimeStamp(false), 1'700'000'000'250);
    fake->Set(0.0005); // exactly half a millisecond is not representable; the nearer one wins
    EXPECT_EQ(TimeMgr::GetTimeStamp(false), 0);
}

TEST(TimeMgr, SettingTheCounterStoresIt) {
    TimeMgr::Instance().SetCountMinute(7);
    EXPECT_EQ(LocalSave::GetInt("CountMinute", 0), 7);
    // Init reads the counter back from the save, so the 7 has to come through storage.
    TimeMgr::Instance().Init();
    EXPECT_EQ(TimeMgr::Instance().CountMinute(), 7);
}
