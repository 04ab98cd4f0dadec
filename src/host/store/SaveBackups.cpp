/*
 * Takes dated copies of the SQLite save beside the original, lists them and checks them. Request,
 * called directly or by Tick after enough play time, stores the wanted copy and wakes the worker,
 * whose callback CopyWanted hands it to Copy. There the save goes to a temporary file, is synced,
 * gets its final name, and old copies of that kind are pruned. m_mutex guards the wanted request
 * and the last failure, which Copy leaves for Tick to log. Backups are recognised by file name
 * alone, so NameOf and Parse must agree.
 */
#include "host/store/SaveBackups.h"

#include "host/Log.h"
#include "host/store/StoreWorker.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace host {

namespace {

namespace fs = std::filesystem;

const char *KindName(BackupKind kind) { return kind == BackupKind::Start ? "start" : "play"; }

std::string NameOf(const std::string &savePath, BackupKind kind, int64_t epoch) {
    return savePath + "." + KindName(kind) + "-" + std::to_string(epoch) + ".bak";
}

std::string TempOf(const std::string &savePath) { return savePath + ".backup-tmp"; }

// "start-1798144090.bak" after the save's own name, or nothing.
std::optional<BackupFile> Parse(const fs::path &file, const std::string &prefix) {
    std::string name = file.filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        !name.ends_with(".bak")) {
        return std::nullopt;
    }
    // With the prefix "game.db.", the name "game.db.play-1700.bak" is cut to "play-1700" and then
    // to "1700".
    std::string_view rest(name);
    rest.remove_prefix(prefix.size());
    rest.remove_suffix(4);
    BackupFile backup;
    if (rest.starts_with("start-")) {
        backup.kind = BackupKind::Start;
        rest.remove_prefix(6);
    } else if (rest.starts_with("play-")) {
        backup.kind = BackupKind::Play;
        rest.remove_prefix(5);
    } else {
        return std::nullopt;
    }
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), backup.epoch);
    // The digits must fill the whole rest: "1700x" stops early and is refused, so such a file is
    // neither listed nor pruned.
    if (rest.empty() || ec != std::errc() || end != rest.data() + rest.size()) {
        return std::nullopt;
    }
    backup.path = file.string();
    return backup;
}

// The data reaches the disk before the name does: a crash never leaves a
// backup's name on half a file.
bool SyncFile(const std::string &path, int flags) {
    int fd = open(path.c_str(), flags);
    if (fd < 0) {
        return false;
    }
    bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

std::string Copied(const std::string &savePath, const std::string &target) {
    sqlite3 *src = nullptr;
    sqlite3 *dst = nullptr;
    std::string error;
    // No SQLITE_OPEN_CREATE on the source: a missing save is an error here, not a new empty
    // database.
    if (sqlite3_open_v2(savePath.c_str(), &src, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = src ? sqlite3_errmsg(src) : "out of memory";
    } else if (sqlite3_open_v2(target.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
               SQLITE_OK) {
        error = dst ? sqlite3_errmsg(dst) : "out of memory";
    } else {
        sqlite3_busy_timeout(src, 2000);
        // The target is a throwaway until it is renamed, so it needs no rollback journal: a failed
        // copy is deleted whole.
        sqlite3_exec(dst, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
        // One step: the whole copy reads one snapshot of the save.
        sqlite3_backup *backup = sqlite3_backup_init(dst, "main", src, "main");
        int rc = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
        sqlite3_backup_finish(backup);
        // A plain file (no WAL) that opens anywhere, read-only too.
        if (rc != SQLITE_DONE ||
            sqlite3_exec(dst, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            error = rc != SQLITE_DONE ? sqlite3_errstr(rc) : sqlite3_errmsg(dst);
        }
    }
    sqlite3_close(dst);
    sqlite3_close(src);
    return error;
}

} // namespace

SaveBackups::SaveBackups(std::string savePath) : m_savePath(std::move(savePath)) {
    std::error_code ec;
    fs::remove(TempOf(m_savePath), ec);
    m_worker = std::make_unique<StoreWorker>([this] { CopyWanted(); });
}

SaveBackups::~SaveBackups() = default;

void SaveBackups::CopyWanted() {
    std::optional<std::pair<BackupKind, int64_t>> wanted;
    {
        std::lock_guard lock(m_mutex);
        // Swapping takes the request out and clears the slot; the copy runs after the lock is
        // released, so Request and Tick don't wait for disk work.
        wanted.swap(m_wanted);
    }
    if (wanted) {
        Copy(wanted->first, wanted->second);
    }
}

void SaveBackups::Copy(BackupKind kind, int64_t epoch) {
    std::string temp = TempOf(m_savePath);
    std::string target = NameOf(m_savePath, kind, epoch);
    std::error_code ec;
    fs::remove(temp, ec);
    std::string error = Copied(m_savePath, temp);
    if (error.empty() && !SyncFile(temp, O_RDONLY)) {
        error = "cannot sync " + temp;
    }
    if (error.empty()) {
        // Until this rename the copy carries a name that Parse rejects, so List cannot return it
        // half written.
        fs::rename(temp, target, ec);
        if (ec) {
            error = "cannot name " + target + ": " + ec.message();
        } else {
            SyncFile(fs::path(target).parent_path().string(), O_RDONLY | O_DIRECTORY);
        }
    }
    if (!error.empty()) {
        fs::remove(temp, ec);
        std::lock_guard lock(m_mutex);
        m_failure = "save backup " + target + " failed: " + error;
        return;
    }
    // The oldest of the kind beyond the kept number go.
    int kept = 0;
    // List is newest first, so the count passes KEEP at the older files; the other kind is skipped
    // and not counted.
    for (const BackupFile &old : List(m_savePath)) {
        if (old.kind == kind && ++kept > KEEP) {
            fs::remove(old.path, ec);
        }
    }
    m_taken.fetch_add(1);
}

void SaveBackups::Request(BackupKind kind, int64_t epoch) {
    {
        std::lock_guard lock(m_mutex);
        // One slot, not a queue: a request made before the worker takes the earlier one replaces
        // it, whatever its kind.
        m_wanted = {kind, epoch};
    }
    m_worker->Wake();
}

void SaveBackups::Tick(double wallSeconds) {
    // A negative m_lastTick means there is no earlier tick to measure from, and a clock set back
    // adds nothing.
    if (m_lastTick >= 0 && wallSeconds > m_lastTick) {
        // The cap keeps a long pause from counting as play: a gap above MAX_FRAME_GAP adds just
        // MAX_FRAME_GAP.
        m_played += std::min(wallSeconds - m_lastTick, MAX_FRAME_GAP);
    }
    m_lastTick = wallSeconds;
    if (m_played >= PLAY_INTERVAL) {
        m_played = 0;
        Request(BackupKind::Play, static_cast<int64_t>(wallSeconds));
    }
    std::string failure;
    {
        std::lock_guard lock(m_mutex);
        failure.swap(m_failure);
    }
    if (!failure.empty()) {
        Log::Error(failure);
    }
}

void SaveBackups::Wait() { m_worker->WaitIdle(); }

int SaveBackups::Taken() const { return m_taken.load(); }

std::vector<BackupFile> SaveBackups::List(const std::string &savePath) {
    std::vector<BackupFile> found;
    fs::path save(savePath);
    std::string prefix = save.filename().string() + ".";
    std::error_code ec;
    fs::path folder = save.has_parent_path() ? save.parent_path() : fs::path(".");
    // With ec, a folder that cannot be opened gives an empty list instead of an exception.
    for (const auto &entry : fs::directory_iterator(folder, ec)) {
        if (auto backup = Parse(entry.path(), prefix)) {
            found.push_back(*backup);
        }
    }
    // Newest first, which the pruning in Copy relies on; at the same second the kind with the
    // larger enum value leads.
    std::sort(found.begin(), found.end(), [](const BackupFile &a, const BackupFile &b) {
        return a.epoch != b.epoch ? a.epoch > b.epoch : a.kind > b.kind;
    });
    return found;
}

std::string SaveBackups::Check(const std::string &path) {
    sqlite3 *db = nullptr;
    std::string problem;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        problem = db ? sqlite3_errmsg(db) : "out of memory";
    } else {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK ||
            sqlite3_step(stmt) != SQLITE_ROW) {
            problem = sqlite3_errmsg(db);
        } else if (const unsigned char *text = sqlite3_column_text(stmt, 0);
                   !text || std::string_view(reinterpret_cast<const char *>(text)) != "ok") {
            // Its first finding is enough for the log.
            problem = text ? reinterpret_cast<const char *>(text) : "integrity check failed";
            // A header line "*** in database main ***" followed by a finding on the next line is
            // cut down to that finding.
            if (problem.starts_with("*** ") && problem.find('\n') != std::string::npos) {
                problem.erase(0, problem.find('\n') + 1); // past "*** in database main ***"
            }
            problem = problem.substr(0, problem.find('\n'));
        }
        sqlite3_finalize(stmt);
        // A well-formed database can still lack the kv table, so a query on it must succeed as
        // well.
        if (problem.empty() &&
            sqlite3_exec(db, "SELECT count(*) FROM kv", nullptr, nullptr, nullptr) != SQLITE_OK) {
            problem = sqlite3_errmsg(db);
        }
    }
    sqlite3_close(db);
    return problem;
}

} // namespace host
