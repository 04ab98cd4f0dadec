/*
 * Runs coroutines on a RoutineRunner and checks when they resume, how they are stopped and what
 * happens when one throws. Start runs a routine up to its first wait; after that a test calls
 * Frame, which advances the clock and lets the runner resume whatever is due. The routines append
 * to a shared log, so comparing the log checks both what ran and in which order.
 */
#include "host/Routine.h"
#include "host/GameTime.h"
#include "host/Log.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace host;

namespace {

// The runner is built on a reference to the clock, so time must stay declared before it: members
// are constructed in that order and destroyed in reverse.
struct Fixture {
    GameTime time;
    RoutineRunner runner{time};
    void Frame(float dt) {
        // The clock moves before the tick, so a wait that ends in this frame is resumed in this
        // frame.
        time.Advance(dt);
        runner.Tick();
    }
};

// The tag is taken by value because the coroutine keeps its own copy across waits. The log is only
// a reference and must outlive the last resume.
Routine Steps(std::vector<std::string> &log, std::string tag, int frames) {
    log.push_back(tag + ":start");
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
        log.push_back(tag + ":" + std::to_string(i));
    }
}

Routine WaitGame(std::vector<std::string> &log, float s) {
    co_await WaitSeconds(s);
    log.push_back("game");
}

Routine WaitReal(std::vector<std::string> &log, float s) {
    co_await WaitRealSeconds(s);
    log.push_back("real");
}

Routine Parent(std::vector<std::string> &log) {
    log.push_back("parent:start");
    // The child starts inside this await and runs to its own first wait, so "child:start" is
    // logged before Start returns to the test.
    co_await Steps(log, "child", 2);
    log.push_back("parent:end");
}

} // namespace

TEST(Routine, RunsToFirstWaitAtStartThenOncePerFrame) {
    Fixture f;
    std::vector<std::string> log;
    RoutineHandle h = f.runner.Start(Steps(log, "a", 2));
    EXPECT_EQ(log, (std::vector<std::string>{"a:start"}));
    EXPECT_TRUE(f.runner.IsRunning(h));
    f.Frame(0.016f);
    f.Frame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:0", "a:1"}));
    // The second frame runs the loop's last pass and the routine's end together, so the runner
    // drops it without needing a third frame.
    EXPECT_FALSE(f.runner.IsRunning(h));
    EXPECT_EQ(f.runner.Count(), 0u);
}

TEST(Routine, GameSecondsPauseButRealSecondsDoNot) {
    Fixture f;
    std::vector<std::string> log;
    f.runner.Start(WaitGame(log, 1.0f));
    f.runner.Start(WaitReal(log, 1.0f));
    f.time.SetPaused(true);
    // Eleven frames make 1.1 s of real time, a whole frame beyond the wait, so float rounding
    // cannot decide the result. The game clock must stand still throughout.
    for (int i = 0; i < 11; ++i) {
        f.Frame(0.1f);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
    f.time.SetPaused(false);
    for (int i = 0; i < 10; ++i) {
        f.Frame(0.1f);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

TEST(Routine, AwaitingAnotherRoutineWaitsForItsEnd) {
    Fixture f;
    std::vector<std::string> log;
    f.runner.Start(Parent(log));
    f.Frame(0.016f);
    f.Frame(0.016f);
    f.Frame(0.016f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"parent:start", "child:start", "child:0", "child:1", "parent:end"}));
}

TEST(Routine, StopByHandleAndByName) {
    Fixture f;
    std::vector<std::string> log;
    RoutineHandle a = f.runner.Start(Steps(log, "a", 5), "alpha");
    f.runner.Start(Steps(log, "b", 5), "beta");
    f.runner.Start(Steps(log, "c", 5), "beta");
    EXPECT_TRUE(f.runner.Stop(a));
    // A handle whose routine is already stopped is harmless and simply returns false.
    EXPECT_FALSE(f.runner.Stop(a));
    // Names need not be unique: stopping by name ends both routines called "beta" and returns how
    // many there were.
    EXPECT_EQ(f.runner.Stop(std::string_view("beta")), 2u);
    // A stopped routine would show itself by logging here; the log must still hold just the three
    // starts.
    f.Frame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "b:start", "c:start"}));
    EXPECT_EQ(f.runner.Count(), 0u);
}

namespace {

// A child that, while its parent is still on the stack starting it, stops the parent.
Routine StopsItsParent(Fixture &f, std::vector<std::string> &log) {
    log.push_back("child:stop-parent");
    // At this point the parent is still running inside Start, waiting for this call to return, so
    // its frame cannot be destroyed yet.
    f.runner.Stop("parent");
    co_await NextFrame();
    log.push_back("child:end");
}

Routine StoppedParent(Fixture &f, std::vector<std::string> &log) {
    log.push_back("parent:start");
    co_await StopsItsParent(f, log);
    log.push_back("parent:after-child");
}

Routine StopsItself(Fixture &f, std::vector<std::string> &log, RoutineHandle &self) {
    // The handle is passed by reference and gets its value only when Start returns. Waiting a
    // frame first makes sure it is set before Stop reads it.
    co_await NextFrame();
    f.runner.Stop(self);
    log.push_back("self:stopped");
    co_await NextFrame();
    log.push_back("self:never");
}

Routine Throws(std::vector<std::string> &log) {
    log.push_back("throws:start");
    // Puts the throw into a later tick rather than into Start, where the runner is busy with other
    // routines as well.
    co_await NextFrame();
    throw std::runtime_error("bad cell");
}

} // namespace

TEST(Routine, StoppingARoutineThatIsStillOnTheStackWaitsForItToSuspend) {
    Fixture f;
    std::vector<std::string> log;
    RoutineHandle parent = f.runner.Start(StoppedParent(f, log), "parent");
    // The parent counts as stopped as soon as Start returns, although it was still executing when
    // Stop was called.
    EXPECT_FALSE(f.runner.IsRunning(parent));
    f.Frame(0.016f);
    f.Frame(0.016f);
    // The child was not stopped with its parent and runs to its end, but the parent does not
    // continue after it.
    EXPECT_EQ(log, (std::vector<std::string>{"parent:start", "child:stop-parent", "child:end"}));
}

TEST(Routine, ARoutineStoppingItselfEndsAtItsNextWait) {
    Fixture f;
    std::vector<std::string> log;
    RoutineHandle self;
    self = f.runner.Start(StopsItself(f, log, self));
    f.Frame(0.016f);
    f.Frame(0.016f);
    f.Frame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"self:stopped"}));
    EXPECT_EQ(f.runner.Count(), 0u);
}

TEST(Routine, AFailingRoutineIsLoggedAndEndsWithoutHarmingOthers) {
    Fixture f;
    std::vector<std::string> log;
    host::LogCapture capture;
    RoutineHandle bad = f.runner.Start(Throws(log));
    // Started after the failing routine, so the same tick has to carry on past the exception for
    // this one to advance.
    RoutineHandle good = f.runner.Start(Steps(log, "good", 2));
    f.Frame(0.016f);
    EXPECT_FALSE(f.runner.IsRunning(bad));
    EXPECT_TRUE(f.runner.IsRunning(good));
    EXPECT_TRUE(capture.Has(host::LogLevel::Error, "routine failed: bad cell"));
    f.Frame(0.016f);
    EXPECT_FALSE(f.runner.IsRunning(good));
    EXPECT_EQ(log.back(), "good:1");
}
