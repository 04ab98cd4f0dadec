#include "host/GameTime.h"
#include "host/Routine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace host;

namespace {

struct Fixture {
    GameTime time;
    RoutineRunner runner{time};
    void Frame(float dt) {
        time.Advance(dt);
        runner.Tick();
    }
};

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
    EXPECT_FALSE(f.runner.IsRunning(h));
    EXPECT_EQ(f.runner.Count(), 0u);
}

TEST(Routine, GameSecondsPauseButRealSecondsDoNot) {
    Fixture f;
    std::vector<std::string> log;
    f.runner.Start(WaitGame(log, 1.0f));
    f.runner.Start(WaitReal(log, 1.0f));
    f.time.SetPaused(true);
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
    EXPECT_EQ(log, (std::vector<std::string>{"parent:start", "child:start", "child:0", "child:1", "parent:end"}));
}

TEST(Routine, StopByHandleAndByName) {
    Fixture f;
    std::vector<std::string> log;
    RoutineHandle a = f.runner.Start(Steps(log, "a", 5), "alpha");
    f.runner.Start(Steps(log, "b", 5), "beta");
    f.runner.Start(Steps(log, "c", 5), "beta");
    EXPECT_TRUE(f.runner.Stop(a));
    EXPECT_FALSE(f.runner.Stop(a));
    EXPECT_EQ(f.runner.Stop(std::string_view("beta")), 2u);
    f.Frame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "b:start", "c:start"}));
    EXPECT_EQ(f.runner.Count(), 0u);
}
