// The game window carries the shipped icon; without the file it still opens, with a warning.
#include "host/AssetRoot.h"
#include "host/Log.h"
#include "host/sdl/SdlDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

struct OneFrameApp final : host::App {
    int frames = 0;
    void Start() override {}
    void Frame() override { ++frames; }
    void FocusChanged(bool) override {}
    void Quit() override {}
};

int RunOneFrame() {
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
    host::SetAssetRoot(empty.string());
    host::LogCapture log;
    EXPECT_EQ(RunOneFrame(), 1);
    EXPECT_TRUE(
        log.Has(host::LogLevel::Warning, "window icon missing: " + empty.string() + "/icon/stackyard.png"));
    std::filesystem::remove_all(empty);
}
