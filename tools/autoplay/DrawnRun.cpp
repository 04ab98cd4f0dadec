/*
 * Lets the bot play the game for a set time while the frames are drawn and timed, then prints the
 * slow ones. RunDrawn first sets up the trace, platform, clock, store and random seed, and then
 * hands DrawnApp to the driver. DrawnApp moves the fake clock, the game and the bot by the same
 * step and asks the driver to quit when the playing time is up. PrintHitches reads the trace file
 * back, so it has to come after the run.
 */
#include "DrawnRun.h"

#include "BotPlayer.h"
#include "app/GameApp.h"
#include "host/AppDriver.h"
#include "host/FramePacing.h"
#include "host/Log.h"
#include "host/Random.h"
#include "host/Services.h"
#include "host/WallClock.h"
#include "host/gl/GlRenderer.h"
#include "host/sdl/SdlDriver.h"
#include "host/sdl/SdlPlatform.h"
#include "host/store/SqliteStore.h"
#include "ui/WindowMgr.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace autoplay {

namespace {

// The game, its bot and the fake wall clock stepped as one app for the driver.
class DrawnApp final : public host::App {
public:
    // Keeps a reference to the plan and a plain pointer to the clock, so both must outlive the
    // app.
    DrawnApp(host::FakeWallClock *clock, const DrawnPlan &plan, host::AppDriver &driver)
        : m_clock(clock), m_plan(plan), m_driver(driver) {
        m_bot.onTap = [](TapKind kind, const std::string &path) {
            host::FramePacing::Note(TapKindName(kind), path);
        };
    }
    void Start() override { m_game.Start(); }
    void Frame() override {
        // The clock moves first, so the game's frame already sees the new time.
        m_clock->Advance(m_plan.dt);
        m_game.Frame();
        if (!WindowMgr::Instance().IsOpen("MainWindow") && !m_playing) {
            return; // still loading
        }
        // Stays set once the main window has opened, so the bot plays on if that window closes
        // later. Loading frames do not count towards the playing time.
        m_playing = true;
        m_bot.Step(m_plan.dt);
        m_played += m_plan.dt;
        if (m_played >= m_plan.playSeconds) {
            m_driver.RequestQuit();
        }
    }
    void FocusChanged(bool focused) override { m_game.FocusChanged(focused); }
    void Quit() override { m_game.Quit(); }

private:
    host::FakeWallClock *m_clock;
    const DrawnPlan &m_plan;
    host::AppDriver &m_driver;
    GameApp m_game;
    BotPlayer m_bot;
    bool m_playing = false;
    double m_played = 0;
};

struct Row {
    int frame = 0;
    double intervalMs = 0;
    std::string parts; // the rest of the row but the note
    std::string note;
};

std::vector<Row> ReadTrace(const std::string &path) {
    std::vector<Row> rows;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        Row r;
        // The note is the last field, in quotes. In 7,41.2,1,2,"tap x" the head is 7,41.2,1,2 and
        // the note is tap x; the 3 taken off the length is the comma and the two quotes.
        size_t quote = line.find(",\"");
        std::string head = line.substr(0, quote);
        if (quote != std::string::npos) {
            r.note = line.substr(quote + 2, line.size() - quote - 3);
        }
        std::istringstream fields(head);
        std::string field;
        std::getline(fields, field, ',');
        r.frame = std::atoi(field.c_str());
        std::getline(fields, field, ',');
        r.intervalMs = std::atof(field.c_str());
        std::getline(fields, r.parts);
        rows.push_back(std::move(r));
    }
    return rows;
}

// Every hitch after the first frame, with the notes of its frame and the two before.
void PrintHitches(const std::string &trace) {
    std::vector<Row> rows = ReadTrace(trace);
    std::printf(
        "hitches (frames over %.1f ms; parts: events, wait, physics, ui, scene, routines, logic, draw):\n",
        host::FramePacing::HITCH_MS);
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].intervalMs <= host::FramePacing::HITCH_MS) {
            continue;
        }
        std::string notes;
        // The index is unsigned, so the start is held at 0: row 1 looks at 0 and 1, row 5 at 3, 4
        // and 5.
        for (size_t k = i >= 2 ? i - 2 : 0; k <= i; ++k) {
            if (!rows[k].note.empty()) {
                notes += (notes.empty() ? "" : " | ") + std::string(k < i ? "before: " : "") + rows[k].note;
            }
        }
        std::printf("  #%d %.1f ms (%s) %s\n", rows[i].frame, rows[i].intervalMs, rows[i].parts.c_str(),
                    notes.c_str());
    }
}

} // namespace

int RunDrawn(const DrawnPlan &plan) {
    std::string trace = plan.out + "/frames.csv";
    if (const char *set = std::getenv("STACKYARD_FRAME_TRACE"); set != nullptr && *set) {
        trace = set;
    }
    host::FramePacing::RecordTo(trace);
    // The 0 leaves a value already in the environment alone, so the caller can choose another
    // driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    host::Services &services = host::Services::Get();
    services.SetPlatform(std::make_unique<host::SdlPlatform>());
    auto owned = std::make_unique<host::FakeWallClock>();
    // Taken before the move: the services own the clock, and DrawnApp still has to advance it.
    host::FakeWallClock *clock = owned.get();
    services.SetClock(std::move(owned));
    const std::string dataDir = plan.out + "/save";
    std::filesystem::create_directories(dataDir);
    services.Device().SetDataDir(dataDir);
    services.SetStore(host::SqliteStore::OpenOrMemory(dataDir + "/save.db"));
    services.Rng().Seed(plan.seed);

    host::DriverOptions options;
    options.fixedDt = plan.dt;
    options.pacedFixedDt = true;
    options.width = plan.width;
    options.height = plan.height;
    // Declared before the driver, which is given a plain pointer to it, so that it is destroyed
    // after the driver.
    auto sink = std::make_unique<host::GlRenderer>();
    sink->PrepareAssets();
    host::SdlDriver driver(sink.get());
    DrawnApp app(clock, plan, driver);
    const int code = driver.Run(app, options); // logs the pacing line at the end
    PrintHitches(trace);
    return code;
}

} // namespace autoplay
