#include "app/GameMain.h"

#include "app/GameApp.h"
#include "app/GameOptions.h"
#include "app/SaveRestoreNotice.h"
#include "app/ViewerApp.h"
#include "host/AppDriver.h"
#include "host/FrameSink.h"
#include "host/Log.h"
#include "host/Platform.h"
#include "host/Services.h"
#include "host/StartupPhases.h"
#include "host/gl/GlRenderer.h"
#include "host/sdl/SdlAudio.h"
#include "host/sdl/SdlDriver.h"
#include "host/sdl/SdlPlatform.h"
#include "host/sdl/SdlPointerFeed.h"
#include "host/store/SqliteStore.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Prepares the data folder and opens the save in it, with its rolling backups;
// returns them (nullptr on the in-memory store). A folder that cannot be made
// leaves the game on an in-memory store (logged), so it still starts.
host::SaveBackups *PrepareSave(const std::string &dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        host::Log::Error("cannot create data folder " + dir + ": " + ec.message());
    }
    host::Services::Get().Device().SetDataDir(dir);
    std::string path = dir + "/save.db";
    std::unique_ptr<host::KeyValueStore> store = host::SqliteStore::OpenOrMemory(path);
    auto *disk = dynamic_cast<host::SqliteStore *>(store.get());
    host::Services::Get().SetStore(std::move(store));
    host::Log::Info("save: " + path);
    if (!disk) {
        return nullptr;
    }
    if (disk->RestoredFrom().epoch != 0) {
        SaveRestoreNotice::Instance().Set(disk->RestoredFrom().epoch);
    }
    disk->KeepBackups();
    return disk->Backups();
}

// One sprite or template alone in a window (or offscreen with --screenshot);
// no save is opened. A screenshot without --frames takes the third frame.
int RunViewer(const GameOptions &options) {
    host::Services::Get().SetPlatform(std::make_unique<host::SdlPlatform>());
    host::Services::Get().Device().SetSafeArea(options.safeArea);
    host::DriverOptions driverOptions;
    driverOptions.frames = options.frames >= 0 ? options.frames : options.screenshot.empty() ? -1 : 3;
    driverOptions.fixedDt = options.dt;
    driverOptions.screenshot = options.screenshot;
    driverOptions.width = options.width;
    driverOptions.height = options.height;
    if (ViewerApp::IsSheet(options.view)) {
        driverOptions.width = 1080;
        driverOptions.height = 1920;
    }
    ViewerApp app(options.view);
    auto sink = std::make_unique<host::GlRenderer>();
    sink->SetSamples(4); // art is judged by its edges; a few frames can afford it in software
    host::SdlDriver driver(sink.get());
    app.SetDriver(&driver);
    host::SdlPointerFeed::Install(driver);
    int code = driver.Run(app, driverOptions);
    return app.Ok() ? code : 1;
}

} // namespace

int GameMain(int argc, char **argv) {
    host::StartupPhases::Mark("process");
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
    if (!options.screenshot.empty() && options.headless) {
        host::Log::Warning("--screenshot draws offscreen with the renderer; --headless ignored");
        options.headless = false;
    }
    if (!options.view.empty()) {
        return RunViewer(options);
    }
    if (!options.headless) {
        host::Services::Get().SetPlatform(std::make_unique<host::SdlPlatform>());
    }
    host::Services::Get().Device().SetSafeArea(options.safeArea);
    host::SaveBackups *backups =
        PrepareSave(options.dataDir.empty() ? GameOptions::DefaultDataDir() : options.dataDir);
    host::StartupPhases::Mark("save");

    host::DriverOptions driverOptions;
    driverOptions.frames = options.frames;
    driverOptions.fixedDt = options.dt;
    driverOptions.screenshot = options.screenshot;
    driverOptions.width = options.width;
    driverOptions.height = options.height;
    GameApp app;
    app.SetBackups(backups);
    app.OpenOnMainScreen(options.openWindow);
    if (options.headless) {
        host::HeadlessDriver driver;
        return driver.Run(app, driverOptions);
    }
    // No audio device leaves the game on the silent one.
    host::Services::Get().SetAudio(host::SdlAudio::Open());
    host::StartupPhases::Mark("audio");
    auto sink = std::make_unique<host::GlRenderer>();
    sink->PrepareAssets(); // read while the window and its context are made
    host::SdlDriver driver(sink.get());
    host::SdlPointerFeed::Install(driver);
    int code = driver.Run(app, driverOptions);
    host::Services::Get().SetAudio(nullptr); // close the device while SDL is still up
    return code;
}
