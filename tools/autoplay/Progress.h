#pragma once
// Progress: what the bot's run has reached, kept across process restarts in
// one JSON file of the report folder. Each second of play it samples the
// wallet, the income and the diamonds, notes milestones the first time they
// happen (first purchase, each floor built, each factory completed, each world
// entered) and the longest stretch without an affordable build or upgrade.
// Before a restart it snapshots what must survive it, and after the restart
// it checks the game found exactly that. It keeps the diamond ledger: every
// change of the diamond wallet, by source or sink (also in diamonds.csv).
#include "DiamondLedger.h"
#include "framework/SubscriptionSet.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace autoplay {

struct Milestone {
    double seconds = 0; // game seconds played when it happened
    std::string name;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Milestone, seconds, name)
};

class Progress {
public:
    // Loading and saving the run's state ("state.json" in the folder); a missing file is a fresh run.
    bool Load(const std::string &folder);
    bool Save() const;

    // Once per second of play: samples and milestones.
    void Sample();
    // The values a restart must keep, and the check after one (the differences, empty when none).
    nlohmann::json Snapshot() const;
    std::vector<std::string> CheckAgainstSnapshot() const;
    void TakeSnapshot();
    // From now on every change of the diamond wallet goes into the ledger (once the game has loaded).
    void WatchDiamonds();

    // Played time (game seconds, absences not counted) and the wall clock the game sees.
    double seconds = 0;
    double clock = 1'767'225'600.0; // 2026-01-01, the fake clock's start
    int segments = 0;
    int restarts = 0;
    double absentSeconds = 0;
    std::vector<Milestone> milestones;
    // The longest stretch without an affordable action, overall and in the first ten minutes.
    double longestWait = 0;
    double longestWaitEnd = 0; // played seconds when the longest stretch was measured
    double longestWaitEarly = 0;
    double lastAffordable = 0;
    int warnings = 0;
    int errors = 0;
    // Samples where an amount was not a finite number or below zero (each named once in the log).
    int badAmounts = 0;
    // Resident memory (MB) after the first load and at the end of the last stretch; the largest journal (MB).
    double firstResidentMb = 0;
    double lastResidentMb = 0;
    double largestJournalMb = 0;
    // Taps by what they were for ("build", "collect", ...).
    std::map<std::string, int> taps;
    // The path of the bot's last tap (not kept across restarts).
    std::string lastTap;
    DiamondLedger diamonds;
    bool HasMilestone(const std::string &name) const;
    int WorldsEntered() const;

    std::string folder;

    // Kept for the restart check and the milestones: the last snapshot (JSON text), and the
    // floors built, factories completed and worlds entered so far.
    std::string snapshot;
    std::vector<std::string> seen;

private:
    void Note(const std::string &name);
    void CheckAmount(const char *what, double value);
    void OnDiamondChange(const MsgArgs &args);

    double m_diamondsSeen = 0;
    // The last window seen in front, and when: a wheel's prize can land just after its window closed.
    std::string m_lastWindow;
    double m_lastWindowAt = -1e9;
    SubscriptionSet m_diamondWatch;
};

// Every field but the folder is the run's state file.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Progress, seconds, clock, segments, restarts, absentSeconds,
                                                milestones, longestWait, longestWaitEnd, longestWaitEarly,
                                                lastAffordable, warnings, errors, badAmounts, firstResidentMb,
                                                lastResidentMb, largestJournalMb, taps, diamonds, snapshot,
                                                seen)

} // namespace autoplay
