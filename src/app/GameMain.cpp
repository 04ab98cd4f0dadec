#include "app/GameMain.h"

#include "app/GameApp.h"
#include "app/GameOptions.h"
#include "host/AppDriver.h"
#include "host/Log.h"
#include "host/Platform.h"
#include "host/Services.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Prepares the data folder; false (logged) when it cannot be made.
bool PrepareDataDir(const std::string &dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        host::Log::Error("cannot create data folder " + dir + ": " + ec.message());
        return false;
    }
    host::Services::Get().Device().SetDataDir(dir);
    return true;
}

} // namespace

int GameMain(int argc, char **argv) {
    GameOptions options;
    std::string error;
    if (!GameOptions::Parse({argv + 1, argv + argc}, options, error)) {
        std::fprintf(stderr, "stackyard: %s\n%s", error.c_str(), GameOptions::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(GameOptions::Usage(), stdout);
        return 0;
    }
    host::Log::SetLevel(options.logLevel);
    if (!PrepareDataDir(options.dataDir.empty() ? GameOptions::DefaultDataDir() : options.dataDir)) {
        return 1;
    }

    host::DriverOptions driverOptions;
    driverOptions.frames = options.frames;
    driverOptions.fixedDt = options.dt;
    driverOptions.screenshot = options.screenshot;
    GameApp app;
    if (!options.headless) {
        host::Log::Warning("no window driver in this build yet; running headless");
    }
    host::HeadlessDriver driver;
    return driver.Run(app, driverOptions);
}
