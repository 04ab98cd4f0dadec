// The small host services: frame time, wall clock, random, memory store, log.
#include "host/GameTime.h"
#include "host/Log.h"
#include "host/MemoryStore.h"
#include "host/Random.h"
#include "host/WallClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

TEST(GameTime, PauseAndScaleApplyToGameTimeOnly) {
    host::GameTime t;
    t.Advance(0.1f);
    t.SetTimeScale(2);
    t.Advance(0.1f);
    EXPECT_FLOAT_EQ(t.DeltaTime(), 0.2f);
    t.SetPaused(true);
    t.Advance(0.1f);
    EXPECT_EQ(t.DeltaTime(), 0);
    EXPECT_FLOAT_EQ(t.UnscaledDeltaTime(), 0.1f);
    // Game time is 0.1 + 0.2 + 0 (normal, doubled, paused) and unscaled time is 0.1 three times.
    // The totals agree by the choice of steps, not because scale and pause are ignored.
    EXPECT_NEAR(t.Time(), 0.3, 1e-6);
    EXPECT_NEAR(t.UnscaledTime(), 0.3, 1e-6);
    EXPECT_EQ(t.FrameCount(), 3);
    t.SetTimeScale(-1);
    EXPECT_EQ(t.TimeScale(), 0);
}

TEST(GameTime, BadFrameDurationsCountAsZero) {
    host::GameTime t;
    // Adding a NaN or an infinity even once would spoil the running total for good, and a negative
    // step would turn time back.
    for (float bad :
         {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        t.Advance(bad);
        EXPECT_EQ(t.UnscaledDeltaTime(), 0) << bad;
    }
    t.Advance(0.5f);
    EXPECT_DOUBLE_EQ(t.Time(), 0.5);
    // The three bad frames still count as frames; only their duration is dropped.
    EXPECT_EQ(t.FrameCount(), 4);
}

TEST(WallClock, FakeClockGivesWholeSecondsAndMilliseconds) {
    host::FakeWallClock clock(1'700'000'000.9876);
    EXPECT_EQ(clock.NowSeconds(), 1'700'000'000);
    // The fraction .9876 is cut to 987 ms, not rounded to 988, just as the seconds above are cut
    // and not rounded up.
    EXPECT_EQ(clock.NowMilliseconds(), 1'700'000'000'987);
    clock.Advance(3600);
    EXPECT_EQ(clock.NowSeconds(), 1'700'003'600);
    host::SystemWallClock real;
    EXPECT_GT(real.NowSeconds(), 1'600'000'000); // after 2020
}

TEST(Random, SeededRunsRepeatAndIntegerRangesIncludeBothEnds) {
    host::Random a(42), b(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = a.Range(1, 4);
        // Both generators must draw once per turn. An extra draw on one side would put the two
        // sequences out of step.
        EXPECT_EQ(v, b.Range(1, 4));
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(a.Range(5, 5), 5);
    // When the upper end lies below the lower one, the lower end comes back. The float version
    // keeps the same rule further down.
    EXPECT_EQ(a.Range(9, 2), 9);
    for (int i = 0; i < 2000; ++i) {
        float f = a.Range(0.5f, 1.5f);
        EXPECT_GE(f, 0.5f);
        // Unlike the integer range, the float range leaves its upper end out.
        EXPECT_LT(f, 1.5f);
    }
    EXPECT_EQ(a.Range(2.0f, 1.0f), 2.0f);
}

TEST(MemoryStore, KindsAreKeptAndNumbersReadAcrossThem) {
    host::MemoryStore s;
    s.SetInt("a", 1);
    s.SetFloat("b", 0.5f);
    s.SetString("c", "x");
    EXPECT_EQ(s.FindInt("a"), 1);
    EXPECT_EQ(s.FindString("a"), "1");
    EXPECT_EQ(s.FindFloat("b"), 0.5f);
    EXPECT_EQ(s.FindInt("b"), 1); // rounded, halves away from zero
    EXPECT_EQ(s.GetString("c", "d"), "x");
    host::LogCapture log;
    // Text that is not a number comes back empty, not as 0, and leaves a warning. The capture has
    // to exist before this call to see it.
    EXPECT_FALSE(s.FindInt("c"));
    EXPECT_TRUE(log.Contains("save value c is not a number: x"));
    EXPECT_EQ(s.GetString("zz", "d"), "d");
    s.DeleteKey("a");
    EXPECT_FALSE(s.HasKey("a"));
    // Three sets and one delete make four writes; the reads in between add nothing.
    EXPECT_EQ(s.WriteCount(), 4);
}

TEST(MemoryStore, ARewriteReplacesTheValueAndItsKind) {
    host::MemoryStore s;
    s.SetString("k", "a long text that does not fit a short string");
    // Going from a long text to a short one would show any tail left over from the old value.
    s.SetString("k", "short");
    EXPECT_EQ(s.GetString("k", ""), "short");
    s.SetInt("k", 7);
    EXPECT_EQ(s.FindString("k"), "7");
    EXPECT_EQ(s.FindInt("k"), 7);
    s.SetFloat("k", 1.5f);
    EXPECT_EQ(s.FindString("k"), "1.5");
    EXPECT_EQ(s.FindInt("k"), 2);
    s.SetString("k", "again");
    EXPECT_EQ(s.GetString("k", ""), "again");
    EXPECT_EQ(s.Size(), 1u);
    // Five sets of one key count as five writes, though the store still holds a single entry.
    EXPECT_EQ(s.WriteCount(), 5);
}

TEST(Log, CaptureSeesEveryLevelEvenBelowTheShownLevel) {
    host::LogCapture capture;
    // Raising the level limits what is shown, but the capture must still receive the info and
    // warning lines below it.
    host::Log::SetLevel(host::LogLevel::Error);
    host::Log::Info("info line");
    host::Log::Warning("warn line");
    host::Log::Error("error line");
    EXPECT_TRUE(capture.Has(host::LogLevel::Info, "info line"));
    EXPECT_FALSE(capture.Has(host::LogLevel::Error, "info line"));
    EXPECT_EQ(capture.Count(host::LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains("error"));
    host::LogLevel level;
    EXPECT_TRUE(host::Log::ParseLevel("warning", level));
    EXPECT_EQ(level, host::LogLevel::Warning);
    // Level names are matched strictly: "warning" is accepted, "WARN" is refused.
    EXPECT_FALSE(host::Log::ParseLevel("WARN", level));
    // Braces in a message are text, not a format.
    host::Log::Error("cash {0} and {}");
    EXPECT_TRUE(capture.Has(host::LogLevel::Error, "cash {0} and {}"));
}
