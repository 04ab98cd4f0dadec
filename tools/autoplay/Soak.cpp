/*
 * Watches a long run from two sides. In the playing process SoakWatch opens the save through a
 * journal, compares game and store after a restart, at each save and after each frame, and samples
 * memory. Its counters live in a SoakShared page, so they outlast a process that is killed. At the
 * end SummariseSoak reads that page together with memory.csv and log.tsv, fits a memory trend over
 * all processes and returns how many kinds of check failed.
 */
#include "Soak.h"

#include "Report.h"
#include "SavedFigures.h"
#include "economy/PeriodicSave.h"
#include "host/Services.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/scene/Transform.h"
#include "host/store/SqliteStore.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <new>
#include <sstream>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace autoplay {

namespace {

// In game seconds. FitMemory also credits each sample with this much time, so the two stay in
// step.
constexpr double MEMORY_SAMPLE_SECONDS = 60;
// Memory is judged after a stretch's first minutes (pools, tables and the scene warming up),
// over stretches long enough for a trend.
constexpr double WARM_UP_SECONDS = 600;
constexpr double TREND_SECONDS = 3600;
// Failures described per kind of check, and differences per failure; the rest are counted.
constexpr size_t DETAILS_SHOWN = 6;

std::string JournalPath(const std::string &folder) { return folder + "/save-journal.tsv"; }

// Raises a shared maximum without a lock. When the exchange fails, now is reloaded with the
// current value, so the loop ends as soon as a value at least as large is there.
template <class T> void RaiseTo(std::atomic<T> &at, T value) {
    T now = at.load();
    while (value > now && !at.compare_exchange_weak(now, value)) {
    }
}

// One row of memory.csv, its fields in the order of the columns. Seconds are those of the whole
// run, and process is the segment number.
struct MemorySample {
    double seconds = 0;
    int process = 0;
    double residentMb = 0;
    double journalMb = 0;
    double heapMb = 0;
    double objects = 0;
};

std::vector<MemorySample> ReadMemory(const std::string &folder) {
    std::vector<MemorySample> out;
    std::ifstream in(folder + "/memory.csv");
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        MemorySample s;
        // A row that does not give all six numbers, such as one cut short, is left out. A missing
        // file gives an empty list.
        if (std::sscanf(line.c_str(), "%lf,%d,%lf,%lf,%lf,%lf", &s.seconds, &s.process, &s.residentMb,
                        &s.journalMb, &s.heapMb, &s.objects) == 6) {
            out.push_back(s);
        }
    }
    return out;
}

// Resident memory explained by the time a process has played and by the size of its
// scene: a leak grows with time, while a factory's views, its coin pile and the windows
// seen so far grow with what has been reached (and stop growing when it does).
struct MemoryTrend {
    double mbPerHour = 0;            // at a steady scene size
    double mbPerThousandObjects = 0; // at a steady time
    double hours = 0;                // of samples judged
};

// Fits memory as a base plus a rate per hour plus a rate per thousand scene objects, by least
// squares. Each process must have an entry in processStart, since at() throws on an unknown one.
MemoryTrend FitMemory(const std::vector<MemorySample> &samples, const std::map<int, double> &processStart) {
    MemoryTrend t;
    const double n = static_cast<double>(samples.size());
    // There are three unknowns, the base and two rates, so fewer than three samples cannot settle
    // them. The zero hours returned here make the caller skip its verdict.
    if (n < 3) {
        return t;
    }
    // Time counts from each process's own start, because a restart gives the memory back and run
    // time would hide a leak behind those drops.
    auto hoursIn = [&](const MemorySample &s) { return (s.seconds - processStart.at(s.process)) / 3600.0; };
    double m1 = 0, m2 = 0, my = 0;
    for (const MemorySample &s : samples) {
        m1 += hoursIn(s) / n;
        m2 += s.objects / 1000.0 / n;
        my += s.residentMb / n;
        // Sixty samples make one hour, so gaps between processes and dropped warm-up samples do
        // not count as time judged.
        t.hours += MEMORY_SAMPLE_SECONDS / 3600.0;
    }
    double s11 = 0, s12 = 0, s22 = 0, s1y = 0, s2y = 0;
    for (const MemorySample &s : samples) {
        // Subtracting the means takes the base out of the equations, which leaves two unknowns.
        const double x1 = hoursIn(s) - m1, x2 = s.objects / 1000.0 - m2, y = s.residentMb - my;
        s11 += x1 * x1;
        s12 += x1 * x2;
        s22 += x2 * x2;
        s1y += x1 * y;
        s2y += x2 * y;
    }
    // Near zero when scene size and time rise in lockstep, in which case the two rates cannot be
    // told apart.
    const double det = s11 * s22 - s12 * s12;
    // All samples at the same age give no slope over time, so both rates stay 0.
    if (s11 <= 0) {
        return t;
    }
    // The limit is relative to the product of the two spreads, so it does not depend on the units.
    // Here all growth is put down to time, the stricter reading for a leak.
    if (s22 <= 0 || det <= 1e-9 * s11 * s22) {
        t.mbPerHour = s1y / s11; // the scene's size tells nothing apart from time
        return t;
    }
    // With s11 = 2, s22 = 2, s12 = 1, s1y = 5 and s2y = 4 the determinant is 3, which gives (10 -
    // 4) / 3 = 2 MB per hour and (8 - 5) / 3 = 1 MB per thousand objects.
    t.mbPerHour = (s22 * s1y - s12 * s2y) / det;
    t.mbPerThousandObjects = (s11 * s2y - s12 * s1y) / det;
    return t;
}

// Counts the transform itself and everything below it, so a leaf gives 1.
int CountObjects(const host::Transform &t) {
    int n = 1;
    for (int i = 0; i < t.ChildCount(); ++i) {
        n += CountObjects(*t.GetChild(i));
    }
    return n;
}

// Each warning and error line the game logged, with how often, most frequent first.
void PrintLogLines(const std::string &folder, std::FILE *out) {
    std::ifstream in(folder + "/log.tsv");
    std::map<std::string, int> counts;
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) {
            // Cutting off the seconds before the first tab lets the same message from different
            // moments add up. The level stays in the text, so a warning and an error with equal
            // wording are counted apart.
            ++counts[line.substr(tab + 1)];
        }
    }
    std::vector<std::pair<int, std::string>> sorted;
    for (const auto &[text, n] : counts) {
        sorted.emplace_back(n, text);
    }
    // Lines with equal counts may come out in either order, as the sort compares only the counts
    // and is not stable.
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (size_t i = 0; i < sorted.size() && i < 10; ++i) {
        std::fprintf(out, "  %6dx %s\n", sorted[i].first, sorted[i].second.c_str());
    }
}

} // namespace

SoakShared *SoakShared::Create() {
    // A shared anonymous mapping stays common to a parent and the children it forks afterwards, so
    // what a child counted is still there after SIGKILL. The page must therefore exist before the
    // fork.
    void *page = mmap(nullptr, sizeof(SoakShared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure with MAP_FAILED, which is not null, so it is turned into nullptr.
    // Placement new then starts the counters in the mapped page.
    return page == MAP_FAILED ? nullptr : new (page) SoakShared();
}

// The second number in statm is the resident size in pages: 2560 pages of 4096 bytes are 10 MB. If
// the file cannot be read the result is 0.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double JournalMb(const std::string &dataDir) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(dataDir + "/save.db-wal", ec);
    // SQLite's write-ahead file may not exist at the moment, which counts as 0 MB and not as an
    // error.
    return ec ? 0.0 : static_cast<double>(bytes) / (1024.0 * 1024.0);
}

int SceneObjects() {
    const host::Scene &scene = host::Scene::Main();
    int n = 0;
    for (int i = 0; i < scene.RootCount(); ++i) {
        n += CountObjects(scene.GetRoot(i)->GetTransform());
    }
    return n;
}

// glibc's figure for bytes in use from its arenas. Large blocks that it maps separately are not
// part of it, so it can be well below the resident size.
double HeapMb() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// ---- in the playing process

SoakWatch::SoakWatch(const std::string &folder, const std::string &dataDir, SoakShared &shared)
    : m_folder(folder), m_dataDir(dataDir), m_shared(shared) {
    const std::string path = folder + "/memory.csv";
    // Must be asked before fopen, since opening for append creates the file. Later processes then
    // add rows under the one header.
    const bool fresh = !std::filesystem::exists(path);
    m_memory = std::fopen(path.c_str(), "a");
    if (m_memory != nullptr && fresh) {
        std::fputs("seconds,process,resident_mb,journal_mb,heap_mb,objects\n", m_memory);
    }
}

SoakWatch::~SoakWatch() {
    // The registered callback holds this, so it has to go before the object does.
    PeriodicSave::Instance().Remove(this);
    if (m_memory != nullptr) {
        std::fclose(m_memory);
    }
}

std::unique_ptr<host::KeyValueStore> SoakWatch::OpenSave() {
    std::unique_ptr<host::SqliteStore> disk = host::SqliteStore::Open(m_dataDir + "/save.db");
    if (disk == nullptr) {
        return nullptr;
    }
    // The order matters: the old journal is checked against the store first, then the contents are
    // copied, and only then does the new SaveJournal empty the file.
    m_replay = SaveJournal::Check(JournalPath(m_folder), *disk);
    if (!disk->MovedAside().empty()) {
        // A store that was replaced by a new one counts as a failed restore, even when there would
        // be nothing else to report.
        m_replay.differences.push_back("the save was damaged and moved aside to " + disk->MovedAside());
    }
    // Kept for CheckRestored, which runs after loading, when the live store may already have
    // changed.
    m_found = ReadAll(*disk);
    return std::make_unique<SaveJournal>(std::move(disk), JournalPath(m_folder), m_found);
}

void SoakWatch::Fail(std::atomic<int> &counter, const std::string &what,
                     const std::vector<std::string> &details) {
    // The counter goes up before the test, so failures past the sixth are still counted. It lives
    // in the shared page, so the six descriptions are for the whole run and not for each process.
    if (++counter > static_cast<int>(DETAILS_SHOWN)) {
        return; // counted; the first few tell what is wrong
    }
    std::fprintf(stderr, "autoplay: at %s of play, %s (%zu differences)\n", Clock(m_seconds).c_str(),
                 what.c_str(), details.size());
    for (size_t i = 0; i < details.size() && i < DETAILS_SHOWN; ++i) {
        std::fprintf(stderr, "  %s\n", details[i].c_str());
    }
}

void SoakWatch::CheckRestored(double seconds) {
    m_seconds = seconds;
    if (!m_replay.found) {
        return; // the run's first start
    }
    m_shared.restoreChecks += 1;
    m_shared.killsInFlight += m_replay.inFlight ? 1 : 0;
    m_shared.inFlightKept += m_replay.tookInFlight ? 1 : 0;
    if (!m_replay.differences.empty()) {
        Fail(m_shared.restoreFailures, "the reopened save is not what the last process committed",
             m_replay.differences);
        // When the store itself is not what was committed, comparing the game with it would only
        // describe the same loss again.
        return;
    }
    // Answers from the copy made when the save was opened, so writes made while the game started
    // cannot mask a difference.
    const auto found = [this](const std::string &key) -> std::optional<std::string> {
        auto it = m_found.find(key);
        return it == m_found.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    if (std::vector<std::string> d = CompareFigures(GameFigures(), found, SaveRule::Restored); !d.empty()) {
        Fail(m_shared.restoreFailures, "the restart did not bring back what the save held", d);
    }
}

// Reads the live store, so it must run when a save has just been written and before the game earns
// more: factory cash and counts have to be equal here too.
void SoakWatch::CheckFigures(const char *which) {
    m_shared.saveChecks += 1;
    const host::KeyValueStore &store = host::Services::Get().Store();
    const auto stored = [&store](const std::string &key) { return store.FindString(key); };
    const std::vector<SavedFigure> figures = GameFigures();
    if (std::vector<std::string> d = CompareFigures(figures, stored, SaveRule::Saved); !d.empty()) {
        Fail(m_shared.saveFailures, std::string(which) + " did not store what the game has", d);
    }
    // Tested apart from the comparison, because a negative or infinite amount could be stored
    // faithfully and still be wrong.
    std::vector<std::string> bad;
    for (const SavedFigure &f : figures) {
        if (!std::isfinite(f.value) || f.value < 0) {
            bad.push_back(f.name + " is " + std::to_string(f.value));
        }
    }
    if (!bad.empty()) {
        Fail(m_shared.badFigures, "an amount is not finite or below zero", bad);
    }
}

void SoakWatch::BeforeFrame() {
    PeriodicSave &save = PeriodicSave::Instance();
    // Taken out and added again before each frame, so it moves back behind savers that registered
    // during the last one and sees their writes.
    save.Remove(this);
    // Runs inside the save's batch, after every other saver: the store reads what it will commit.
    save.Add(this, [this] { CheckFigures("the periodic save"); });
}

void SoakWatch::CheckSaved(const char *which) { CheckFigures(which); }

// Were the process killed now, the save must not give back more money than the game holds:
// what is saved now and then (a factory's cash) may lag behind, never run ahead.
void SoakWatch::CheckUpToDate() {
    m_shared.frameChecks += 1;
    const host::KeyValueStore &store = host::Services::Get().Store();
    const auto stored = [&store](const std::string &key) { return store.FindString(key); };
    // The short list keeps this affordable on every frame. Growing cash may be ahead of its save,
    // but the wallet has to match within its rounding allowance.
    if (std::vector<std::string> d = CompareFigures(MoneyFigures(), stored, SaveRule::UpToDate); !d.empty()) {
        Fail(m_shared.frameFailures, "a kill now would bring back more than the game holds", d);
    }
}

void SoakWatch::AfterFrame(double seconds, double clock, int process) {
    m_seconds = seconds;
    // Time and clock are published on every frame, so they are known up to the last finished one
    // if the process is killed.
    m_shared.seconds = seconds;
    m_shared.clock = clock;
    CheckUpToDate();
    if (seconds < m_nextMemorySample) {
        return;
    }
    // Counted from the sample just taken and not from a fixed grid: one at 120.05 puts the next at
    // 180.05 or the first frame after it.
    m_nextMemorySample = seconds + MEMORY_SAMPLE_SECONDS;
    const double resident = ResidentMb();
    const double journal = JournalMb(m_dataDir);
    m_shared.residentMb = resident;
    // Zero stands for not yet set, so the first process's start value is kept through all later
    // restarts.
    if (m_shared.firstResidentMb.load() == 0) {
        m_shared.firstResidentMb = resident;
    }
    RaiseTo(m_shared.residentMaxMb, resident);
    RaiseTo(m_shared.journalMaxMb, journal);
    if (m_memory != nullptr) {
        std::fprintf(m_memory, "%.0f,%d,%.3f,%.3f,%.3f,%d\n", seconds, process, resident, journal, HeapMb(),
                     SceneObjects());
        // Flushed row by row, so a kill does not take earlier samples with it.
        std::fflush(m_memory);
    }
}

// ---- in the parent, at the end

int SummariseSoak(const std::string &folder, const SoakShared &shared, int kills, double wallSeconds,
                  const SoakLimits &limits, std::FILE *out) {
    // Counts kinds of failure, not occurrences: the comparisons below add 0 or 1 each, so 50 bad
    // saves raise it by one. The exact counts are in the printed lines.
    int failures = 0;
    const std::vector<MemorySample> memory = ReadMemory(folder);
    std::fprintf(out, "\nsoak: %s of play in %s of wall time\n", Clock(shared.seconds).c_str(),
                 Clock(wallSeconds).c_str());
    std::fprintf(out,
                 "  kills (SIGKILL at an arbitrary frame): %d; journal ended inside a transaction: %d "
                 "(store had committed it: %d)\n",
                 kills, shared.killsInFlight.load(), shared.inFlightKept.load());
    std::fprintf(out, "  focus losses: %d\n", shared.focusLosses.load());
    std::fprintf(out, "  restarts checked: %d, lost something: %d\n", shared.restoreChecks.load(),
                 shared.restoreFailures.load());
    std::fprintf(out, "  saves checked: %d, missed something: %d\n", shared.saveChecks.load(),
                 shared.saveFailures.load());
    std::fprintf(out,
                 "  amounts at those saves (wallet, diamonds, cash, levels, prestige, counts) not finite or "
                 "below zero: %d times\n",
                 shared.badFigures.load());
    failures += shared.badFigures > 0;
    std::fprintf(
        out,
        "  frames checked: %lld, where a kill would have brought back more money than the game held: %d\n",
        static_cast<long long>(shared.frameChecks.load()), shared.frameFailures.load());
    failures += shared.frameFailures > 0;
    failures += shared.restoreFailures > 0;
    failures += shared.saveFailures > 0;

    // Judged after each process's warm-up, all processes together.
    std::map<int, double> processStart;
    std::vector<MemorySample> judged;
    for (const MemorySample &s : memory) {
        // emplace keeps the first value, so a process starts at its first sample. One first seen
        // at 7200 seconds is judged from 7800 on.
        processStart.emplace(s.process, s.seconds);
        if (s.seconds >= processStart[s.process] + WARM_UP_SECONDS) {
            judged.push_back(s);
        }
    }
    const MemoryTrend trend = FitMemory(judged, processStart);
    // The end figures come from the last row written, while start and maximum come from the shared
    // page.
    const double end = memory.empty() ? 0 : memory.back().residentMb;
    const double heapEnd = memory.empty() ? 0 : memory.back().heapMb;
    std::fprintf(
        out,
        "  resident memory: start %.1f MB, end %.1f MB, max %.1f MB (heap in use at the end %.1f MB, "
        "%.0f scene objects)\n",
        shared.firstResidentMb.load(), end, shared.residentMaxMb.load(), heapEnd,
        memory.empty() ? 0.0 : memory.back().objects);
    // Warm-up is taken off each process separately, so many short processes can play for hours and
    // still leave too little to judge.
    if (trend.hours < TREND_SECONDS / 3600.0) {
        std::fprintf(out, "  resident memory trend: not judged (under an hour of samples after warm-up)\n");
    } else {
        std::fprintf(out,
                     "  resident memory trend over %.1f hours in %zu processes: %+.3f MB/hour at a steady "
                     "scene (limit %.2f), %+.3f MB per 1000 scene objects\n",
                     trend.hours, processStart.size(), trend.mbPerHour, limits.residentGrowthMbPerHour,
                     trend.mbPerThousandObjects);
        // Only the growth over time is held to a limit. The share explained by scene objects is
        // printed for information, and shrinking memory passes.
        if (trend.mbPerHour > limits.residentGrowthMbPerHour) {
            std::fprintf(out, "  FAIL: resident memory grows steadily\n");
            ++failures;
        }
    }
    std::fprintf(out, "  save journal (WAL): max %.2f MB (limit %.0f)\n", shared.journalMaxMb.load(),
                 limits.journalMb);
    // Uses the highest size seen at a memory sample in any process, so a peak between two samples
    // does not count here.
    if (shared.journalMaxMb > limits.journalMb) {
        std::fprintf(out, "  FAIL: the save's journal grew past its limit\n");
        ++failures;
    }
    std::fprintf(out, "  warnings and errors the game logged, most frequent first:\n");
    PrintLogLines(folder, out);
    // Zero means that no check failed. The logged warnings and errors are listed but do not add to
    // it.
    return failures;
}

} // namespace autoplay
