#pragma once
// SaveBackups: rolling copies of the save in its own folder, so a damaged save
// costs minutes of progress instead of all of it. A copy is taken with SQLite's
// online backup (always a consistent database, whatever the game writes
// meanwhile) on a thread of its own, into a temporary file that is synced and
// only then renamed: a kill during a copy leaves the save and the older copies
// as they were. The game asks for one copy at start-up when the save is good
// and one every ten minutes of play; the newest three of each kind are kept,
// named "<save>.start-<epoch>.bak" and "<save>.play-<epoch>.bak".
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

class StoreWorker;

enum class BackupKind { Start, Play };

struct BackupFile {
    std::string path;
    BackupKind kind = BackupKind::Start;
    int64_t epoch = 0; // when it was taken (UTC seconds)
};

class SaveBackups {
public:
    static constexpr int KEEP = 3;               // copies of each kind
    static constexpr double PLAY_INTERVAL = 600; // seconds of play between play copies
    // A longer gap between two frames (a stopped or unfocused game) counts as this long.
    static constexpr double MAX_FRAME_GAP = 1;

    // Starts the copying thread for the save at savePath; a stale temporary
    // file of a copy that was killed is removed.
    explicit SaveBackups(std::string savePath);
    // A copy under way is finished first. In a forked child only lets go.
    ~SaveBackups();
    SaveBackups(const SaveBackups &) = delete;
    SaveBackups &operator=(const SaveBackups &) = delete;

    // Asking, from the game's thread; cheap, the copy runs on the thread. A
    // second request while one waits replaces it. epoch names the copy.
    void Request(BackupKind kind, int64_t epoch);
    // Once per frame with the wall clock: counts play and asks for a play copy
    // every PLAY_INTERVAL of it.
    void Tick(double wallSeconds);
    // Blocks until every asked copy is done (tests).
    void Wait();
    // Copies written so far.
    int Taken() const;

    // The copies of savePath on disk, newest first (start before play in the same second).
    static std::vector<BackupFile> List(const std::string &savePath);
    // Empty when the file opens as a database with the save's table and passes
    // its integrity check; otherwise what is wrong with it.
    static std::string Check(const std::string &path);

private:
    void CopyWanted();
    void Copy(BackupKind kind, int64_t epoch);
    std::string m_savePath;
    std::mutex m_mutex; // guards the two below, shared with the thread
    std::optional<std::pair<BackupKind, int64_t>> m_wanted;
    std::string m_failure; // the last copy's error, logged on the game's thread
    std::atomic<int> m_taken{0};
    double m_played = 0;
    double m_lastTick = -1;
    std::unique_ptr<StoreWorker> m_worker; // last: stopped before the rest goes
};

} // namespace host
