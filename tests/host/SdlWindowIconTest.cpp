// The game window is titled "Stackyard", portrait, and carries the shipped icon; without the icon file
// it still opens, with a warning.
#include "host/AssetRoot.h"
#include "host/Log.h"
#include "host/sdl/SdlDriver.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Runs the SDL driver for one frame on SDL's offscreen video driver and checks the window that
// results. The two icon tests go through RunOneFrame, which returns the frame count, and keep a
// LogCapture open around it so the icon warning can be searched for afterwards. The title test
// needs the driver's window, so it runs an app of its own that reads the window during the frame.
struct OneFrameApp final : host::App {
    int frames = 0;
    void Start() override {}
    void Frame() override { ++frames; }
    void FocusChanged(bool) override {}
    void Quit() override {}
};

int RunOneFrame() {
    // SDL reads this variable when its video part starts, so it is set before the driver exists;
    // the final 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    host::SdlDriver driver;
    OneFrameApp app;
    host::DriverOptions options;
    options.frames = 1;
    options.fixedDt = 0.02f;
    EXPECT_EQ(driver.Run(app, options), 0);
    return app.frames;
}

} // namespace

TEST(SdlWindowIcon, ShippedIconLoadsWithoutWarning) {
    ASSERT_FALSE(host::AssetRoot().empty());
    host::LogCapture log;
    EXPECT_EQ(RunOneFrame(), 1);
    EXPECT_FALSE(log.Contains("window icon missing"));
}

TEST(SdlWindowIcon, MissingIconOnlyWarns) {
    const auto empty = std::filesystem::temp_directory_path() / "stackyard_no_icon";
    std::filesystem::create_directories(empty);
    // Held as a string of its own, so the old root is still known after SetAssetRoot changes it.
    const std::string shipped = host::AssetRoot();
    host::SetAssetRoot(empty.string());
    host::LogCapture log;
    // EXPECT rather than ASSERT: a failure must not return early and skip the clean-up and root
    // reset below.
    EXPECT_EQ(RunOneFrame(), 1);
    EXPECT_TRUE(
        log.Has(host::LogLevel::Warning, "window icon missing: " + empty.string() + "/icon/stackyard.png"));
    std::filesystem::remove_all(empty);
    host::SetAssetRoot(shipped); // for the cases after this one when the suite runs in one process
}

TEST(SdlWindowIcon, WindowIsTitledStackyardAndPortrait) {
    struct TitleApp final : host::App {
        host::SdlDriver *driver = nullptr;
        std::string title;
        int width = 0, height = 0;
        void Start() override {}
        // Copies title and size into the app, so the test can check them once Run has returned.
        void Frame() override {
            title = SDL_GetWindowTitle(driver->Window());
            SDL_GetWindowSize(driver->Window(), &width, &height);
        }
        void FocusChanged(bool) override {}
        void Quit() override {}
    };
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    host::SdlDriver driver;
    TitleApp app;
    app.driver = &driver;
    host::DriverOptions options;
    options.frames = 1;
    options.fixedDt = 0.02f;
    ASSERT_EQ(driver.Run(app, options), 0);
    EXPECT_EQ(app.title, "Stackyard");
    // Both sizes start at 0, so this also fails if no frame ever ran.
    EXPECT_GT(app.height, app.width);
}
