#include "Soak.h"

#include "Report.h"
#include "SavedFigures.h"
#include "economy/PeriodicSave.h"
#include "host/Services.h"
#include "host/store/SqliteStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <sstream>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace autoplay {

namespace {

constexpr double MEMORY_SAMPLE_SECONDS = 60;
// Memory is judged after a stretch's first minutes (pools, tables and the scene warming up),
// over stretches long enough for a trend.
constexpr double WARM_UP_SECONDS = 600;
constexpr double TREND_SECONDS = 3600;
// Failures described in full per check; the rest are counted.
constexpr size_t DETAILS_SHOWN = 6;

std::string JournalPath(const std::string &folder) { return folder + "/save-journal.tsv"; }

template <class T> void RaiseTo(std::atomic<T> &at, T value) {
    T now = at.load();
    while (value > now && !at.compare_exchange_weak(now, value)) {
    }
}

struct MemorySample {
    double seconds = 0;
    int process = 0;
    double residentMb = 0;
    double journalMb = 0;
};

std::vector<MemorySample> ReadMemory(const std::string &folder) {
    std::vector<MemorySample> out;
    std::ifstream in(folder + "/memory.csv");
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        MemorySample s;
        if (std::sscanf(line.c_str(), "%lf,%d,%lf,%lf", &s.seconds, &s.process, &s.residentMb,
                        &s.journalMb) == 4) {
            out.push_back(s);
        }
    }
    return out;
}

// Least-squares slope of resident memory over one process's samples, in MB per hour.
double SlopePerHour(const std::vector<MemorySample> &samples) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const MemorySample &s : samples) {
        const double x = s.seconds / 3600.0;
        n += 1;
        sx += x;
        sy += s.residentMb;
        sxx += x * x;
        sxy += x * s.residentMb;
    }
    const double den = n * sxx - sx * sx;
    return den > 0 ? (n * sxy - sx * sy) / den : 0;
}

// Each warning and error line the game logged, with how often, most frequent first.
void PrintLogLines(const std::string &folder, std::FILE *out) {
    std::ifstream in(folder + "/log.tsv");
    std::map<std::string, int> counts;
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) {
            ++counts[line.substr(tab + 1)];
        }
    }
    std::vector<std::pair<int, std::string>> sorted;
    for (const auto &[text, n] : counts) {
        sorted.emplace_back(n, text);
    }
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (size_t i = 0; i < sorted.size() && i < 10; ++i) {
        std::fprintf(out, "  %6dx %s\n", sorted[i].first, sorted[i].second.c_str());
    }
}

} // namespace

SoakShared *SoakShared::Create() {
    void *page = mmap(nullptr, sizeof(SoakShared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    return page == MAP_FAILED ? nullptr : new (page) SoakShared();
}

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double JournalMb(const std::string &dataDir) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(dataDir + "/save.db-wal", ec);
    return ec ? 0.0 : static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// ---- in the playing process

SoakWatch::SoakWatch(const std::string &folder, const std::string &dataDir, SoakShared &shared)
    : m_folder(folder), m_dataDir(dataDir), m_shared(shared) {
    const std::string path = folder + "/memory.csv";
    const bool fresh = !std::filesystem::exists(path);
    m_memory = std::fopen(path.c_str(), "a");
    if (m_memory != nullptr && fresh) {
        std::fputs("seconds,process,resident_mb,journal_mb\n", m_memory);
    }
}

SoakWatch::~SoakWatch() {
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
    m_replay = SaveJournal::Check(JournalPath(m_folder), *disk);
    if (!disk->MovedAside().empty()) {
        m_replay.differences.push_back("the save was damaged and moved aside to " + disk->MovedAside());
    }
    m_found = ReadAll(*disk);
    return std::make_unique<SaveJournal>(std::move(disk), JournalPath(m_folder), m_found);
}

void SoakWatch::Fail(std::atomic<int> &counter, const std::string &what,
                     const std::vector<std::string> &details) {
    counter += 1;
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
        return;
    }
    const auto found = [this](const std::string &key) -> std::optional<std::string> {
        auto it = m_found.find(key);
        return it == m_found.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    if (std::vector<std::string> d = CompareFigures(GameFigures(), found, true); !d.empty()) {
        Fail(m_shared.restoreFailures, "the restart did not bring back what the save held", d);
    }
}

void SoakWatch::CheckFigures(const char *which) {
    m_shared.saveChecks += 1;
    const host::KeyValueStore &store = host::Services::Get().Store();
    const auto stored = [&store](const std::string &key) { return store.FindString(key); };
    if (std::vector<std::string> d = CompareFigures(GameFigures(), stored, false); !d.empty()) {
        Fail(m_shared.saveFailures, std::string(which) + " did not store what the game has", d);
    }
}

void SoakWatch::BeforeFrame() {
    PeriodicSave &save = PeriodicSave::Instance();
    save.Remove(this);
    // Runs inside the save's batch, after every other saver: the store reads what it will commit.
    save.Add(this, [this] { CheckFigures("the periodic save"); });
}

void SoakWatch::CheckSaved(const char *which) { CheckFigures(which); }

void SoakWatch::AfterFrame(double seconds, double clock, int process) {
    m_seconds = seconds;
    m_shared.seconds = seconds;
    m_shared.clock = clock;
    if (seconds < m_nextMemorySample) {
        return;
    }
    m_nextMemorySample = seconds + MEMORY_SAMPLE_SECONDS;
    const double resident = ResidentMb();
    const double journal = JournalMb(m_dataDir);
    m_shared.residentMb = resident;
    if (m_shared.firstResidentMb.load() == 0) {
        m_shared.firstResidentMb = resident;
    }
    RaiseTo(m_shared.residentMaxMb, resident);
    RaiseTo(m_shared.journalMaxMb, journal);
    if (m_memory != nullptr) {
        std::fprintf(m_memory, "%.0f,%d,%.3f,%.3f\n", seconds, process, resident, journal);
        std::fflush(m_memory);
    }
}

// ---- in the parent, at the end

int SummariseSoak(const std::string &folder, const SoakShared &shared, int kills, double wallSeconds,
                  const SoakLimits &limits, std::FILE *out) {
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
    failures += shared.restoreFailures > 0;
    failures += shared.saveFailures > 0;

    std::map<int, std::vector<MemorySample>> byProcess;
    for (const MemorySample &s : memory) {
        byProcess[s.process].push_back(s);
    }
    double worstSlope = 0;
    for (auto &[process, samples] : byProcess) {
        const double start = samples.front().seconds;
        std::erase_if(samples,
                      [start](const MemorySample &s) { return s.seconds < start + WARM_UP_SECONDS; });
        if (samples.size() < 2 || samples.back().seconds - samples.front().seconds < TREND_SECONDS) {
            continue;
        }
        const double slope = SlopePerHour(samples);
        std::fprintf(out, "  process %d: resident %.1f -> %.1f MB over %s, trend %+.3f MB/hour\n", process,
                     samples.front().residentMb, samples.back().residentMb,
                     Clock(samples.back().seconds - samples.front().seconds).c_str(), slope);
        worstSlope = std::max(worstSlope, slope);
    }
    const double end = memory.empty() ? 0 : memory.back().residentMb;
    std::fprintf(out,
                 "  resident memory: start %.1f MB, end %.1f MB, max %.1f MB; steepest trend %+.3f MB/hour "
                 "(limit %.2f)\n",
                 shared.firstResidentMb.load(), end, shared.residentMaxMb.load(), worstSlope,
                 limits.residentGrowthMbPerHour);
    if (worstSlope > limits.residentGrowthMbPerHour) {
        std::fprintf(out, "  FAIL: resident memory grows steadily\n");
        ++failures;
    }
    std::fprintf(out, "  save journal (WAL): max %.2f MB (limit %.0f)\n", shared.journalMaxMb.load(),
                 limits.journalMb);
    if (shared.journalMaxMb > limits.journalMb) {
        std::fprintf(out, "  FAIL: the save's journal grew past its limit\n");
        ++failures;
    }
    std::fprintf(out, "  warnings and errors the game logged, most frequent first:\n");
    PrintLogLines(folder, out);
    return failures;
}

} // namespace autoplay
