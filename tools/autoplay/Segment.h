#pragma once
// Segment: one process's share of an autoplay run. It opens the save in the
// data folder, runs the real game headless on a fake wall clock that follows
// the fixed frame step, lets the bot play for the planned game time, samples
// progress every second, and ends the way the plan says: a normal quit (focus
// lost, then quit) or a kill (the process simply ends, as after kill -9).
#include "Progress.h"
#include "Soak.h"

#include <cstdint>
#include <string>

namespace autoplay {

struct SegmentPlan {
    std::string dataDir;
    float dt = 0.1f;
    double playSeconds = 3600; // game seconds to play in this process
    bool kill = false;         // end by SIGKILL at the planned time, without the quit path
    // Every this many game seconds the window loses focus for awaySeconds and comes back (0: never).
    double focusEvery = 0;
    double awaySeconds = 30;
    // The game's random engine starts from this seed (with the stretch's number), so a run repeats.
    uint64_t seed = 1;
    // Stop early once this many worlds have been entered (0: never).
    int untilWorlds = 0;
    // Print what the bot could tap at this many seconds of play (< 0: never).
    double listAt = -1;
    // The bot skips construction countdowns by watching the advert (false: it waits them out).
    bool countdownAds = true;
    // The soak's checks and figures (nullptr: none). A soaking process may be killed
    // at any frame, so it also keeps the run's state and files current every second.
    SoakShared *soak = nullptr;
};

// Runs the segment; returns 0, or 1 when a restart lost something (logged to stderr).
int RunSegment(const SegmentPlan &plan, Progress &progress);

} // namespace autoplay
