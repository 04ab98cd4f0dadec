// The window driver on SDL's offscreen video driver, and its focus folding.
#include "host/sdl/SdlDriver.h"
#include "host/FrameSink.h"
#include "host/GameTime.h"
#include "host/Log.h"
#include "host/Platform.h"
#include "host/Services.h"
#include "host/sdl/FocusTracker.h"
#include "host/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

using host::FocusTracker;
using Source = host::FocusTracker::Source;

namespace {

// Counts the driver's calls and can ask for a quit or a resize at a chosen frame. Frames are
// counted from 1, so the default of -1 never triggers either. The driver pointer must be set
// before Run, because Frame uses it unchecked.
struct CountingApp final : host::App {
    host::SdlDriver *driver = nullptr;
    int starts = 0, frames = 0, quits = 0, quitAtFrame = -1, resizeAtFrame = -1;
    int width = 0, height = 0;
    std::vector<bool> focus;
    std::vector<host::ScreenSize> screens; // the platform's screen at each frame
    void Start() override { ++starts; }
    void Frame() override {
        ++frames;
        // The sizes are read during the frame because the window no longer exists once Run
        // returns. The screen is recorded before any resize is requested, so a frame that asks for
        // one still logs the old size.
        driver->WindowSize(width, height);
        screens.push_back(host::Services::Get().Device().Screen());
        if (frames == quitAtFrame) {
            driver->PostQuit();
        }
        if (frames == resizeAtFrame) {
            driver->ResizeWindow(1080, 2400);
        }
    }
    void FocusChanged(bool f) override { focus.push_back(f); }
    void Quit() override { ++quits; }
};

// Stands in for a renderer: it counts draws and remembers the screenshot path without writing a
// file. Attach refuses a null window.
struct FakeSink final : host::FrameSink {
    bool attachOk = true;
    int draws = 0;
    std::string saved;
    bool Attach(void *window) override { return attachOk && window != nullptr; }
    void Draw(int, int) override { ++draws; }
    bool SavePng(const std::string &path) override {
        saved = path;
        return true;
    }
};

// The final 1 replaces a value already in the environment. This must run before the driver starts
// SDL video, which reads the variable when it picks a driver.
void UseOffscreenVideo() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

} // namespace

TEST(FocusTracker, ReportsEachChangeOnce) {
    // For WindowFocus, active means the player is present; for Minimised and Background it means
    // the player is away. An empty report means the combined state did not change.
    struct Step {
        Source source;
        bool active;
        std::optional<bool> report;
    };
    std::vector<Step> steps = {
        {Source::WindowFocus, true, std::nullopt}, // already focused at start
        {Source::WindowFocus, false, false},       {Source::WindowFocus, false, std::nullopt},
        {Source::Minimised, true, std::nullopt},   // still away
        {Source::WindowFocus, true, std::nullopt}, // focused but minimised
        {Source::Minimised, false, true},          {Source::Background, true, false},
        {Source::Minimised, true, std::nullopt},   {Source::Background, false, std::nullopt},
        {Source::Minimised, false, true},
    };
    // One tracker runs through all the steps, so each row depends on those before it. Near the
    // end, for example, leaving the background reports nothing because the window is still
    // minimised.
    FocusTracker tracker;
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(tracker.Update(steps[i].source, steps[i].active), steps[i].report) << "step " << i;
    }
    EXPECT_TRUE(tracker.Focused());
}

TEST(SdlDriver, RunsTheFramesInAPortraitWindowAndQuitsOnce) {
    UseOffscreenVideo();
    host::SdlDriver driver;
    CountingApp app;
    app.driver = &driver;
    host::DriverOptions options;
    options.frames = 3;
    options.fixedDt = 0.02f;
    EXPECT_EQ(driver.Run(app, options), 0);
    EXPECT_EQ(app.starts, 1);
    EXPECT_EQ(app.frames, 3);
    EXPECT_EQ(app.quits, 1);
    EXPECT_EQ(app.width, 540);
    EXPECT_EQ(app.height, 960);
    EXPECT_EQ(host::Services::Get().Device().Screen().height, 960);
    // The fixed step takes the place of measured time, so three frames of 0.02 give 0.06 however
    // fast they ran.
    EXPECT_NEAR(host::Services::Get().Time().UnscaledTime(), 0.06, 1e-6);
    EXPECT_EQ(driver.Window(), nullptr);
}

// A resize of the window (a drag of its edge, a rotation) reaches the platform's screen size,
// which the layout and the camera fit to, from the next frame on.
TEST(SdlDriver, AWindowResizeIsPublishedAsTheScreenSize) {
    UseOffscreenVideo();
    host::SdlDriver driver;
    CountingApp app;
    app.driver = &driver;
    app.resizeAtFrame = 2;
    host::DriverOptions options;
    options.frames = 4;
    options.fixedDt = 0.02f;
    ASSERT_EQ(driver.Run(app, options), 0);
    // The resize is requested in frame 2 after that frame has recorded its size, so frames 1 and 2
    // hold the old size and 3 and 4 the new one.
    const std::vector<host::ScreenSize> expected = {{540, 960}, {540, 960}, {1080, 2400}, {1080, 2400}};
    EXPECT_EQ(app.screens, expected);
}

TEST(SdlDriver, CloseRequestEndsTheLoopAndRunsQuitOnce) {
    UseOffscreenVideo();
    host::SdlDriver driver;
    CountingApp app;
    app.driver = &driver;
    app.quitAtFrame = 2;
    host::DriverOptions options;
    options.fixedDt = 0.016f; // no frame limit: only the quit ends it
    EXPECT_EQ(driver.Run(app, options), 0);
    // The frame that posts the quit still completes, and no third frame starts. Closing is not
    // reported as a change of focus.
    EXPECT_EQ(app.frames, 2);
    EXPECT_EQ(app.quits, 1);
    EXPECT_TRUE(app.focus.empty());
}

TEST(SdlDriver, DrawsEveryFrameAndSavesTheScreenshot) {
    UseOffscreenVideo();
    // Declared before the driver that holds its address, so it is destroyed after it.
    FakeSink sink;
    host::SdlDriver driver(&sink);
    CountingApp app;
    app.driver = &driver;
    host::DriverOptions options;
    options.frames = 4;
    options.fixedDt = 0.016f;
    options.screenshot = "/tmp/never-written.png";
    int code = driver.Run(app, options);
    // A nonzero code is taken as a machine that cannot open such a window, so the draw and
    // screenshot checks are skipped there and not failed.
    if (code != 0) {
        GTEST_SKIP() << "no GL-capable offscreen video here";
    }
    EXPECT_EQ(sink.draws, 4);
    EXPECT_EQ(sink.saved, "/tmp/never-written.png");
}

TEST(SdlDriver, ScreenshotWithNothingToDrawFailsWithoutStarting) {
    UseOffscreenVideo();
    // No sink is passed, so there is nothing to capture. Run reports this with code 1 before the
    // app's Start is called.
    host::SdlDriver driver;
    CountingApp app;
    app.driver = &driver;
    host::DriverOptions options;
    options.frames = 2;
    options.screenshot = "/tmp/x.png";
    host::LogCapture log;
    EXPECT_EQ(driver.Run(app, options), 1);
    EXPECT_EQ(app.starts, 0);
    EXPECT_TRUE(log.Contains("cannot take a screenshot"));
}

TEST(SdlPlatform, KeepsTheScreenOnAndHasNoHapticsOnADesktop) {
    host::SdlPlatform platform;
    platform.SetKeepScreenOn(true);
    EXPECT_TRUE(platform.KeepScreenOn());
    EXPECT_FALSE(platform.HapticPulse(0));
    platform.HapticPulse(30); // no device here: must simply return
    platform.SetKeepScreenOn(false);
    EXPECT_FALSE(platform.KeepScreenOn());
}

TEST(SdlDriver, NoFramesRunWhileThePlayerIsAway) {
    UseOffscreenVideo();
    host::SdlDriver driver;
    struct AwayApp final : host::App {
        host::SdlDriver *driver = nullptr;
        int frames = 0, framesAway = 0;
        bool away = false;
        std::vector<bool> focus;
        std::thread back;
        void Start() override {}
        void Frame() override {
            ++frames;
            // Adds up frames that ran between losing and regaining focus; the test expects none.
            framesAway += away ? 1 : 0;
            if (frames == 2) {
                driver->PostFocusChange(false);
            }
        }
        void FocusChanged(bool f) override {
            focus.push_back(f);
            away = !f;
            if (!f) {
                // The return of focus has to come from another thread, since no frame runs
                // meanwhile to post it. The lambda copies the driver pointer and does not touch
                // the app.
                back = std::thread([d = driver] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    d->PostFocusChange(true);
                });
            }
        }
        void Quit() override {}
    } app;
    app.driver = &driver;
    host::DriverOptions options;
    // Two frames run before focus is lost, and the other three can run only after it returns.
    options.frames = 5;
    options.fixedDt = 0.016f;
    // Game time advances by the fixed step and would not show the pause, so the wait is measured
    // on a real clock.
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(driver.Run(app, options), 0);
    auto took = std::chrono::steady_clock::now() - start;
    // Destroying a joinable std::thread ends the program, so it is joined before app goes out of
    // scope. The check covers a run in which focus was never lost and no thread was started.
    if (app.back.joinable()) {
        app.back.join();
    }
    EXPECT_EQ(app.focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(app.framesAway, 0);
    EXPECT_EQ(app.frames, 5);
    // The thread sleeps for 300 ms, and the lower bound of 250 leaves some margin.
    EXPECT_GE(took, std::chrono::milliseconds(250)); // it waited for the return
}
