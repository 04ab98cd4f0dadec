// The headless driver: frame count, fixed frame time, quit requests and stop signals.
#include "host/AppDriver.h"
#include "host/GameTime.h"
#include "host/Services.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Counts the driver's calls and can ask it to stop. With quitAt left at -1 the comparison in Frame
// never matches, since the count is 1 at the first check, so driver may stay null. A test that
// sets quitAt must set driver too.
struct CountingApp final : host::App {
    int starts = 0, frames = 0, quits = 0;
    host::AppDriver *driver = nullptr;
    int quitAt = -1;
    void Start() override { ++starts; }
    void Frame() override {
        if (++frames == quitAt) {
            driver->RequestQuit();
        }
    }
    void FocusChanged(bool) override {}
    void Quit() override { ++quits; }
};
} // namespace

TEST(HeadlessDriver, RunsTheFramesWithTheFixedTimeAndQuitsOnce) {
    host::HeadlessDriver driver;
    CountingApp app;
    host::DriverOptions options;
    options.frames = 120;
    options.fixedDt = 0.016f;
    EXPECT_EQ(driver.Run(app, options), 0);
    EXPECT_EQ(app.starts, 1);
    EXPECT_EQ(app.frames, 120);
    EXPECT_EQ(app.quits, 1);
    // 120 frames of 0.016 s make 1.92 s. The check is on the absolute time, so it relies on the
    // shared clock standing at zero when the run begins.
    EXPECT_NEAR(host::Services::Get().Time().Time(), 1.92, 1e-4);
}

TEST(HeadlessDriver, QuitRequestEndsAfterTheCurrentFrame) {
    host::HeadlessDriver driver;
    CountingApp app;
    app.driver = &driver;
    app.quitAt = 7;
    host::DriverOptions options;
    options.fixedDt = 0.016f;
    EXPECT_EQ(driver.Run(app, options), 0);
    EXPECT_EQ(app.frames, 7);
    EXPECT_EQ(app.quits, 1);
}

TEST(HeadlessDriver, TerminationSignalRunsTheQuitPath) {
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    // The signal is sent in a child process so that it cannot stop the test runner. The pipe
    // brings back the proof that Quit ran.
    pid_t pid = fork();
    if (pid == 0) {
        close(pipefd[0]);
        struct SignalledApp final : host::App {
            int fd;
            void Start() override {}
            void Frame() override {
                static bool told = false;
                if (!told) {
                    // Set before the signal goes out, so it is sent once however many frames still
                    // run.
                    told = true;
                    kill(getpid(), SIGTERM); // as if the terminal or a supervisor asked
                }
            }
            void FocusChanged(bool) override {}
            void Quit() override { (void)!write(fd, "Q", 1); }
        } app;
        app.fd = pipefd[1];
        host::HeadlessDriver driver;
        host::DriverOptions options;
        options.fixedDt = 0.016f; // endless unless stopped
        // _exit ends the child without running the exit handlers or the remaining tests it
        // inherited from the parent. Run's result becomes the exit status checked below.
        _exit(driver.Run(app, options));
    }
    // The parent gives up its own write end first. Otherwise, if the child died without writing,
    // read would wait forever instead of returning 0.
    close(pipefd[1]);
    char got = 0;
    ssize_t n = read(pipefd[0], &got, 1);
    int status = 0;
    waitpid(pid, &status, 0);
    close(pipefd[0]);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(got, 'Q');
    // A process killed by SIGTERM itself fails here, so this tells an orderly quit from the
    // signal's default effect.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(HeadlessDriver, MeasuredFramesAreCappedButFixedOnesAreNot) {
    EXPECT_FLOAT_EQ(host::ClampRealFrame(0.016f), 0.016f);
    EXPECT_FLOAT_EQ(host::ClampRealFrame(12.0f), host::MAX_REAL_FRAME_SECONDS);
    // Fast-forward keeps its long frames.
    host::HeadlessDriver driver;
    CountingApp app;
    host::DriverOptions options;
    options.frames = 2;
    options.fixedDt = 5;
    driver.Run(app, options);
    EXPECT_DOUBLE_EQ(host::Services::Get().Time().Time(), 10.0);
}
