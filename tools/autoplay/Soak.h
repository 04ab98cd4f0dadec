#pragma once
// The soak: a long run that checks the game holds up, beside the bot's play.
// Each stretch's process opens the save through a SaveJournal and checks
// (SoakWatch) that every periodic save holds what the game has, that a restart
// brings back what the save held, and samples its resident memory and the save's
// WAL journal once a minute into memory.csv. It reports through SoakShared, a
// page shared with the parent, which reads it even after killing the process
// with SIGKILL. At the end the parent judges the run (SummariseSoak).
#include "SaveJournal.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace host {
class KeyValueStore;
}

namespace autoplay {

struct SoakShared {
    // The playing process's game seconds and fake wall clock, after its last whole frame.
    std::atomic<double> seconds{0};
    std::atomic<double> clock{0};
    std::atomic<double> residentMb{0};
    // Over the whole run
    std::atomic<double> firstResidentMb{0};
    std::atomic<double> residentMaxMb{0};
    std::atomic<double> journalMaxMb{0};
    std::atomic<int> saveChecks{0};
    std::atomic<int> saveFailures{0};
    std::atomic<int> badFigures{0}; // saves where a figure was not finite or below zero
    std::atomic<int64_t> frameChecks{0};
    std::atomic<int> frameFailures{0}; // frames where the save held more money than the game
    std::atomic<int> restoreChecks{0};
    std::atomic<int> restoreFailures{0};
    std::atomic<int> killsInFlight{0}; // restarts whose journal ended inside a transaction
    std::atomic<int> inFlightKept{0};  // ... where the store had committed it
    std::atomic<int> focusLosses{0};

    // A zeroed page shared with every process forked after it (nullptr when mmap fails).
    static SoakShared *Create();
};

// Resident memory of this process, its heap in use, and the size of the save's WAL journal, in MB.
double ResidentMb();
double HeapMb();
double JournalMb(const std::string &dataDir);

class SoakWatch {
public:
    SoakWatch(const std::string &folder, const std::string &dataDir, SoakShared &shared);
    ~SoakWatch();
    SoakWatch(const SoakWatch &) = delete;
    SoakWatch &operator=(const SoakWatch &) = delete;

    // The save, opened through a fresh journal after the last process's journal was
    // replayed against it; nullptr when it cannot be opened.
    std::unique_ptr<host::KeyValueStore> OpenSave();
    // Once the game has loaded: what it restored against the save as this process found it.
    void CheckRestored(double seconds);
    // Before each frame: the periodic save's check goes last among its savers.
    void BeforeFrame();
    // After each frame: the money against the save, the shared progress; once a minute of
    // play the memory sample.
    void AfterFrame(double seconds, double clock, int process);
    // After a save outside the periodic one (focus lost, quit), once it committed.
    void CheckSaved(const char *which);

private:
    void CheckFigures(const char *which);
    void CheckUpToDate();
    void Fail(std::atomic<int> &counter, const std::string &what, const std::vector<std::string> &details);

    std::string m_folder;
    std::string m_dataDir;
    SoakShared &m_shared;
    SaveJournal::Replay m_replay;
    StoreText m_found; // the save as this process opened it
    double m_seconds = 0;
    double m_nextMemorySample = 0;
    std::FILE *m_memory = nullptr;
};

// Limits the soak's verdict holds the run to.
struct SoakLimits {
    double residentGrowthMbPerHour = 1.0; // at a steady scene size, over at least an hour of samples
    double journalMb = 16;
};

// Prints the soak's figures and returns how many of its checks failed.
int SummariseSoak(const std::string &folder, const SoakShared &shared, int kills, double wallSeconds,
                  const SoakLimits &limits, std::FILE *out);

} // namespace autoplay
