// autoplay: plays the real game headless by pointer taps at fast-forward and
// reports how it progresses. Each stretch of play runs in a process of its own
// over the same save, so restarts (and simulated absences between them) are
// real ones.
//
//   autoplay [--out DIR] [--hours H] [--dt S] [--restart-every H] [--away H]
//            [--kill] [--focus-every MINUTES] [--until-worlds N] [--strict] [--list-at S]
//            [--no-countdown-ads] [--soak] [--kill-every H] [--rss-trend-limit MB]
//            [--journal-limit MB]
//
// Writes DIR/samples.csv, DIR/plot.svg, DIR/log.tsv (every warning and error
// the game logged) and DIR/state.json, and prints the milestone table.
// --until-worlds N stops once N worlds have been entered (the first counts);
// --expect "factory 1 floor 5 built" (repeatable) fails the run unless it gets there;
// --min-restarts N fails the run when it ended after fewer than N restarts;
// --seed N starts the game's random engine from N (default 1), so a run repeats;
// --list-at S prints what the bot could tap at S seconds of play;
// --no-countdown-ads waits construction countdowns out instead of skipping them by advert;
// --soak checks every save and every restart against a journal of what the save
// committed, samples memory and the WAL journal once a minute (memory.csv), and
// judges them at the end (steady resident growth above --rss-trend-limit MB per
// hour, a journal above --journal-limit MB); --kill-every H sends the playing
// process SIGKILL at an arbitrary frame about every H hours of play (between
// half and one and a half times H, drawn from the seed) and restarts it over the
// same save. bench/soak.sh runs the full day.
// --drawn plays one stretch in this process with the real renderer drawing every
// frame offscreen (fixed step --dt, default 1/60 s) and prints the game's frame
// pacing and every hitch with what happened in it (DrawnRun.h); for a first
// launch point MESA_SHADER_CACHE_DIR at an empty folder.
// Exit code: 0, or 1 when a restart lost progress, --until-worlds was not
// reached, or (with --strict) the game logged an error.
#include "DrawnRun.h"
#include "Progress.h"
#include "Report.h"
#include "Segment.h"
#include "Soak.h"
#include "host/Log.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Options {
    std::string out = "autoplay-report";
    double hours = 8;
    float dt = 0.1f;
    double restartEvery = 1;
    double away = 0; // hours away before the first restart's play
    bool kill = false;
    double focusEvery = 0; // minutes between focus losses
    int untilWorlds = 0;
    bool strict = false;
    double listAt = -1;
    double seed = 1;
    bool countdownAds = true;
    std::vector<std::string> expect; // milestones the run must reach
    int minRestarts = 0;
    bool soak = false;
    bool drawn = false;
    bool dtGiven = false;
    double killEvery = 0; // hours of play between external kills (0: none)
    autoplay::SoakLimits limits;
};

const char *USAGE =
    "usage: autoplay [--out DIR] [--hours H] [--dt S] [--restart-every H] [--away H] [--kill]\n"
    "                [--focus-every MINUTES] [--seed N]\n"
    "                [--until-worlds N] [--expect MILESTONE]... [--min-restarts N] [--strict]\n"
    "                [--list-at S] [--no-countdown-ads] [--soak] [--kill-every H] [--rss-trend-limit MB]\n"
    "                [--journal-limit MB] [--drawn]\n";

bool Parse(int argc, char **argv, Options &o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](double &out) {
            if (i + 1 >= argc) {
                return false;
            }
            char *end = nullptr;
            out = std::strtod(argv[++i], &end);
            return end != argv[i] && *end == '\0' && out >= 0;
        };
        double v = 0;
        if (a == "--out" && i + 1 < argc) {
            o.out = argv[++i];
        } else if (a == "--hours" && value(v)) {
            o.hours = v;
        } else if (a == "--dt" && value(v) && v > 0 && v <= 1) {
            o.dt = static_cast<float>(v);
            o.dtGiven = true;
        } else if (a == "--restart-every" && value(v) && v > 0) {
            o.restartEvery = v;
        } else if (a == "--away" && value(v)) {
            o.away = v;
        } else if (a == "--until-worlds" && value(v)) {
            o.untilWorlds = static_cast<int>(v);
        } else if (a == "--list-at" && value(v)) {
            o.listAt = v;
        } else if (a == "--focus-every" && value(v)) {
            o.focusEvery = v;
        } else if (a == "--expect" && i + 1 < argc) {
            o.expect.push_back(argv[++i]);
        } else if (a == "--min-restarts" && value(v)) {
            o.minRestarts = static_cast<int>(v);
        } else if (a == "--seed" && value(v)) {
            o.seed = v;
        } else if (a == "--kill") {
            o.kill = true;
        } else if (a == "--no-countdown-ads") {
            o.countdownAds = false;
        } else if (a == "--soak") {
            o.soak = true;
        } else if (a == "--drawn") {
            o.drawn = true;
        } else if (a == "--kill-every" && value(v) && v > 0) {
            o.killEvery = v;
            o.soak = true;
        } else if (a == "--rss-trend-limit" && value(v)) {
            o.limits.residentGrowthMbPerHour = v;
        } else if (a == "--journal-limit" && value(v)) {
            o.limits.journalMb = v;
        } else if (a == "--strict") {
            o.strict = true;
        } else {
            return false;
        }
    }
    return !o.out.empty();
}

// The soak's side of the run: the page its processes report through, and the kill plan.
struct SoakRun {
    autoplay::SoakShared *shared = nullptr;
    std::mt19937_64 rng;
    double killAt = -1; // seconds of play at which the playing process is killed (< 0: never)
    int kills = 0;
    bool killed = false; // the last process ended by our SIGKILL

    void PlanKill(const Options &o, double now, double total) {
        std::uniform_real_distribution<double> within(0.5, 1.5);
        killAt = o.killEvery > 0 ? now + o.killEvery * 3600 * within(rng) : -1;
        if (killAt >= total) {
            killAt = -1;
        }
    }
};

// Seconds a restart after a kill takes on the game's clock.
constexpr double RESTART_SECONDS = 3;

// Waits for the playing process; when a kill is planned, sends SIGKILL once its play passes the
// planned second, wherever in its frame it is. True when it ended by that kill.
bool WaitForChild(pid_t pid, SoakRun *soak, int &status) {
    if (soak == nullptr || soak->killAt < 0) {
        waitpid(pid, &status, 0);
        return false;
    }
    // The child publishes its play at the end of each frame: a further random wait of up to a
    // few frames' wall time puts the kill anywhere inside one, not just after its end.
    std::uniform_int_distribution<int> lateUs(0, 3000);
    bool sent = false;
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (!sent && soak->shared->seconds.load() >= soak->killAt) {
            usleep(static_cast<useconds_t>(lateUs(soak->rng)));
            sent = kill(pid, SIGKILL) == 0;
        }
        usleep(200);
    }
    return sent && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// One process of play; its progress is in the report folder when it ends.
int RunChild(const Options &o, double seconds, SoakRun *soak) {
    // STACKYARD_AUTOPLAY_IN_PROCESS=1 plays in this process (for a profiler; restarts then share it).
    const char *inProcess = std::getenv("STACKYARD_AUTOPLAY_IN_PROCESS");
    const pid_t pid = inProcess != nullptr && std::string(inProcess) == "1" ? 0 : fork();
    if (pid < 0) {
        std::perror("autoplay: fork");
        return 1;
    }
    if (pid == 0) {
        host::Log::SetLevel(host::LogLevel::Warning);
        autoplay::Progress progress;
        if (!progress.Load(o.out)) {
            _exit(1);
        }
        autoplay::SegmentPlan plan;
        plan.dataDir = o.out + "/save";
        plan.dt = o.dt;
        plan.playSeconds = seconds;
        plan.kill = o.kill;
        plan.focusEvery = o.focusEvery * 60;
        plan.untilWorlds = o.untilWorlds;
        plan.listAt = o.listAt;
        plan.seed = static_cast<uint64_t>(o.seed);
        plan.countdownAds = o.countdownAds;
        plan.soak = soak != nullptr ? soak->shared : nullptr;
        const int status = autoplay::RunSegment(plan, progress);
        std::fflush(nullptr);
        if (inProcess != nullptr) {
            return progress.Save() ? status : 1;
        }
        _exit(progress.Save() ? status : 1);
    }
    int status = 0;
    if (WaitForChild(pid, soak, status)) {
        soak->killed = true;
        soak->kills += 1;
        return 0;
    }
    if (o.kill && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
        return 0; // the planned kill
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// After our kill the process could not write its end: its last whole frame is in the shared page.
void TakeOverAfterKill(autoplay::Progress &progress, const autoplay::SoakShared &shared) {
    progress.seconds = std::max(progress.seconds, shared.seconds.load());
    progress.clock = std::max(progress.clock, shared.clock.load()) + RESTART_SECONDS;
    progress.segments += 1;
    progress.snapshot.clear(); // the restart is checked against the save's journal instead
    progress.lastResidentMb = shared.residentMb;
    progress.largestJournalMb = std::max(progress.largestJournalMb, shared.journalMaxMb.load());
    progress.Save();
}

} // namespace

int main(int argc, char **argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    std::error_code ec;
    std::filesystem::remove_all(o.out, ec);
    std::filesystem::create_directories(o.out, ec);
    if (ec) {
        std::fprintf(stderr, "autoplay: cannot make %s: %s\n", o.out.c_str(), ec.message().c_str());
        return 1;
    }
    if (o.drawn) {
        autoplay::DrawnPlan plan;
        plan.out = o.out;
        plan.dt = o.dtGiven ? o.dt : plan.dt;
        plan.playSeconds = o.hours * 3600;
        plan.seed = static_cast<uint64_t>(o.seed);
        return autoplay::RunDrawn(plan);
    }
    int failures = 0;
    autoplay::Progress progress;
    const double total = o.hours * 3600;
    const auto wallStart = std::chrono::steady_clock::now();
    SoakRun soakRun;
    if (o.soak) {
        soakRun.shared = autoplay::SoakShared::Create();
        if (soakRun.shared == nullptr || (o.killEvery > 0 && std::getenv("STACKYARD_AUTOPLAY_IN_PROCESS"))) {
            std::fprintf(stderr, "autoplay: the soak needs a process per stretch\n");
            return 1;
        }
        soakRun.rng.seed(static_cast<uint64_t>(o.seed));
        soakRun.PlanKill(o, 0, total);
    }
    SoakRun *soak = o.soak ? &soakRun : nullptr;
    while (progress.seconds < total) {
        if (progress.segments > 0) {
            progress.restarts += 1;
            if (progress.restarts == 1 && o.away > 0) {
                progress.clock += o.away * 3600;
                progress.absentSeconds += o.away * 3600;
            }
            progress.Save();
        }
        const double playedBefore = progress.seconds;
        failures += RunChild(o, std::min(o.restartEvery * 3600, total - progress.seconds), soak) != 0;
        if (!progress.Load(o.out)) {
            break;
        }
        if (soak != nullptr && soak->killed) {
            soak->killed = false;
            TakeOverAfterKill(progress, *soak->shared);
            soak->PlanKill(o, progress.seconds, total);
        } else if (progress.seconds <= playedBefore) {
            break; // a stretch that could not play (no main screen) would repeat for ever
        }
        if (o.untilWorlds > 0 && progress.WorldsEntered() >= o.untilWorlds) {
            break;
        }
    }
    autoplay::PrintReport(progress, stdout);
    if (autoplay::WritePlot(o.out)) {
        std::printf("plot: %s/plot.svg, samples: %s/samples.csv\n", o.out.c_str(), o.out.c_str());
    }
    if (o.untilWorlds > 0 && progress.WorldsEntered() < o.untilWorlds) {
        std::printf("autoplay: entered %d worlds of the %d asked for\n", progress.WorldsEntered(),
                    o.untilWorlds);
        ++failures;
    }
    for (const std::string &wanted : o.expect) {
        if (!progress.HasMilestone(wanted)) {
            std::printf("autoplay: never reached \"%s\"\n", wanted.c_str());
            ++failures;
        }
    }
    if (progress.restarts < o.minRestarts) {
        std::printf("autoplay: %d restarts of the %d asked for\n", progress.restarts, o.minRestarts);
        ++failures;
    }
    if (progress.badAmounts > 0) {
        ++failures;
    }
    if (o.strict && progress.errors > 0) {
        ++failures;
    }
    if (soak != nullptr) {
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        failures += autoplay::SummariseSoak(o.out, *soak->shared, soak->kills, wall, o.limits, stdout);
    }
    return failures == 0 ? 0 : 1;
}
