/*
 * Sets up the fake clock, the store and the random seed, starts the game, waits for its main
 * window, then steps it frame by frame with the bot until the planned time is up. The clock, the
 * data folder and the store must be in place before the app starts, because it loads its save from
 * them. Progress carries the state from one process to the next: played seconds, clock, segment
 * number and the snapshot that the next start is checked against. With a soak, each frame is also
 * wrapped in the watch's checks.
 */
#include "Segment.h"

#include "BotPlayer.h"
#include "app/GameApp.h"
#include "economy/CurrencyMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "host/AppDriver.h"
#include "host/Log.h"
#include "host/Platform.h"
#include "host/Random.h"
#include "host/Services.h"
#include "host/WallClock.h"
#include "host/physics/PhysicsWorld.h"
#include "host/store/SqliteStore.h"
#include "ui/WindowMgr.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace autoplay {

namespace {

// Counted in game time, so at a step of 0.1 a sample falls about every tenth frame.
constexpr double SAMPLE_SECONDS = 1.0;
// Frames the game gets to load before the bot looks (the loading window, the tables).
constexpr int MAX_LOAD_FRAMES = 2000;

// Appends this segment's warnings and errors to the run's log and counts them.
void DrainLog(host::LogCapture &log, Progress &progress, std::ofstream &out) {
    for (const host::LogLine &line : log.Lines()) {
        if (line.level == host::LogLevel::Info) {
            continue;
        }
        (line.level == host::LogLevel::Error ? progress.errors : progress.warnings) += 1;
        out << static_cast<long long>(progress.seconds) << "\t"
            << (line.level == host::LogLevel::Error ? "error" : "warning") << "\t" << line.text << "\n";
    }
    // Clearing after each drain keeps a line from being written and counted twice.
    log.Clear();
}

void PrintTappable() {
    std::vector<Tappable> now;
    BotPlayer::ListTappable(now);
    for (const Tappable &t : now) {
        std::printf("tappable %-22s %7.1f %7.1f  %s\n", t.window.empty() ? "(scene)" : t.window.c_str(),
                    t.point.x, t.point.y, t.path.c_str());
    }
}

// The column order must stay the same as in the header RunSegment writes. Without a current
// factory its cash is written as 0, so the row keeps its full number of columns.
void WriteSample(std::ofstream &csv, const Progress &progress, const BotPlayer &bot) {
    const host::PhysicsWorld &physics = host::PhysicsWorld::Main();
    const FactoryInfo *factory = FactoryMgr::Instance().GetCurrentFactory();
    csv << static_cast<long long>(progress.seconds) << "," << CurrencyMgr::Instance().Gold() << ","
        << (factory != nullptr ? factory->Coin() : 0.0) << ","
        << FactoryMgr::Instance().FactorysPerSecondIncome() << "," << CurrencyMgr::Instance().Diamond() << ","
        << bot.Taps() << "," << physics.BodyCount() << "," << physics.AwakeBodyCount() << ","
        << physics.StaticCount() << "\n";
}

// A kill may come at any frame: what the run has seen so far is on disk every second.
void KeepCurrent(Progress &progress, std::ofstream &csv, std::ofstream &logOut) {
    // The files are flushed before the progress is saved, so a saved state does not claim seconds
    // whose samples are still in a buffer.
    csv.flush();
    logOut.flush();
    progress.clock = host::Services::Get().Clock().NowSecondsExact();
    progress.Save();
}

} // namespace

int RunSegment(const SegmentPlan &plan, Progress &progress) {
    // Capturing starts before the app does, so messages logged while loading are counted too.
    host::LogCapture log;
    std::ofstream logOut(progress.folder + "/log.tsv", std::ios::app);
    std::ofstream csv(progress.folder + "/samples.csv", std::ios::app);
    // Later processes append to the same file, so only the very first one of a run writes the
    // header.
    if (progress.seconds == 0 && progress.segments == 0) {
        csv << "seconds,cash,factory_cash,income_per_second,diamonds,taps,bodies,awake_bodies,colliders\n";
    }
    // The clock resumes where the last process stopped. Ownership moves to the services, and the
    // raw pointer stays behind because only the fake clock can be advanced.
    auto owned = std::make_unique<host::FakeWallClock>(progress.clock);
    host::FakeWallClock *clock = owned.get();
    host::Services &services = host::Services::Get();
    services.SetClock(std::move(owned));
    std::filesystem::create_directories(plan.dataDir);
    services.Device().SetDataDir(plan.dataDir);
    std::unique_ptr<SoakWatch> soak;
    if (plan.soak != nullptr) {
        // OpenSave both checks the last journal and starts the new one, so it has to be the first
        // to touch the save in this process.
        soak = std::make_unique<SoakWatch>(progress.folder, plan.dataDir, *plan.soak);
        std::unique_ptr<host::KeyValueStore> save = soak->OpenSave();
        if (save == nullptr) {
            std::fprintf(stderr, "autoplay: the save cannot be opened\n");
            return 1;
        }
        services.SetStore(std::move(save));
    } else {
        services.SetStore(host::SqliteStore::OpenOrMemory(plan.dataDir + "/save.db"));
    }

    // Each process gets its own seed: with a plan seed of 1, the third process has segments at 2
    // and starts from 3.
    services.Rng().Seed(plan.seed + static_cast<uint64_t>(progress.segments));
    GameApp app;
    app.Start();
    // Loading moves the clock but not progress.seconds, so it does not use up planned play time.
    // At a step of 0.1 the limit is 200 game seconds.
    for (int i = 0; i < MAX_LOAD_FRAMES && !WindowMgr::Instance().IsOpen("MainWindow"); ++i) {
        clock->Advance(plan.dt);
        host::StepFrame(app, plan.dt);
    }
    int status = 0;
    if (!WindowMgr::Instance().IsOpen("MainWindow")) {
        std::fprintf(stderr, "autoplay: the main screen never opened\n");
        return 1;
    }
    // A loss is reported and sets the return value, but play goes on, so the rest of the segment
    // still gives its figures.
    for (const std::string &lost : progress.CheckAgainstSnapshot()) {
        std::fprintf(stderr, "autoplay: restart %d changed %s\n", progress.restarts, lost.c_str());
        status = 1;
    }
    if (soak) {
        // This needs the managers loaded, and must come before the bot's first step changes what
        // they hold.
        soak->CheckRestored(progress.seconds);
    }

    if (progress.segments == 0) {
        progress.firstResidentMb = ResidentMb();
    }
    progress.WatchDiamonds();
    BotPlayer bot;
    bot.countdownAds = plan.countdownAds;
    // The callback refers to progress, which belongs to the caller and outlives the bot.
    bot.onTap = [&progress](TapKind kind, const std::string &path) {
        ++progress.taps[TapKindName(kind)];
        progress.lastTap = path;
    };
    const double end = progress.seconds + plan.playSeconds;
    double untilSample = 0;
    double untilFocusLoss = plan.focusEvery;
    while (progress.seconds < end) {
        // The first test also guards the countdown: with focusEvery at 0 the timer is not touched
        // and focus is never lost.
        if (plan.focusEvery > 0 && (untilFocusLoss -= plan.dt) <= 0) {
            // The player switches away and back: the leave time is stored, the time away is paid.
            untilFocusLoss = plan.focusEvery;
            app.FocusChanged(false);
            if (soak) {
                // The save is checked before the clock jumps and focus returns, while the game
                // still holds what it has just stored. The time away goes to absentSeconds and not
                // to the played seconds.
                soak->CheckSaved("the focus-loss save");
                plan.soak->focusLosses += 1;
            }
            clock->Advance(plan.awaySeconds);
            progress.absentSeconds += plan.awaySeconds;
            app.FocusChanged(true);
        }
        if (soak) {
            // The check has to be registered before the step, because a periodic save may run
            // inside it.
            soak->BeforeFrame();
        }
        clock->Advance(plan.dt);
        host::StepFrame(app, plan.dt);
        bot.Step(plan.dt);
        // True for the one frame that crosses the mark: with listAt at 60 it is the frame that
        // starts below 60 and ends at or past it.
        if (plan.listAt >= 0 && progress.seconds < plan.listAt && progress.seconds + plan.dt >= plan.listAt) {
            PrintTappable();
        }
        progress.seconds += plan.dt;
        if (soak) {
            soak->AfterFrame(progress.seconds, clock->NowSecondsExact(), progress.segments);
        }
        untilSample -= plan.dt;
        if (untilSample <= 0) {
            untilSample = SAMPLE_SECONDS;
            progress.Sample();
            WriteSample(csv, progress, bot);
            DrainLog(log, progress, logOut);
            if (soak) {
                KeepCurrent(progress, csv, logOut);
            }
            // Looked at only with a sample, so the run can go on for up to a second after the last
            // world is entered.
            if (plan.untilWorlds > 0 && progress.WorldsEntered() >= plan.untilWorlds) {
                break;
            }
        }
    }
    // The clock and the segment number are updated before either ending, so the next process
    // continues the time and takes the next seed.
    progress.clock = clock->NowSecondsExact();
    progress.segments += 1;
    progress.lastResidentMb = ResidentMb();
    progress.largestJournalMb = std::max(progress.largestJournalMb, JournalMb(plan.dataDir));
    // Everything the next process needs must reach the disk before the signal, since buffered
    // output dies with the process. If the progress cannot be saved the process returns 1 instead
    // of killing itself.
    if (plan.kill) {
        // As kill -9: no quit path, no destructors; only what the save committed survives.
        progress.TakeSnapshot();
        DrainLog(log, progress, logOut);
        logOut.flush();
        csv.flush();
        if (!progress.Save()) {
            return 1;
        }
        std::fflush(nullptr);
        std::raise(SIGKILL);
    }
    // The normal ending follows the order of a closing window: focus lost, then quit, and only
    // then is the store compared with the game.
    app.FocusChanged(false);
    app.Quit();
    if (soak) {
        soak->CheckSaved("the quit's save");
    }
    progress.TakeSnapshot();
    DrainLog(log, progress, logOut);
    return status;
}

} // namespace autoplay
