#include "host/store/SqliteStore.h"

#include "host/store/SaveBackups.h"
#include "host/store/WalCheckpointer.h"

#include "host/Log.h"
#include "host/MemoryStore.h"
#include "host/Services.h"
#include "host/StoredValue.h"
#include "host/WallClock.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace host {

namespace {

namespace fs = std::filesystem;

// A key holds one value; its SQLite storage class tells the kind.
constexpr const char *SCHEMA =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char *SELECT_SQL = "SELECT value FROM kv WHERE key = ?1";
// A value rewritten as it stands changes no page (SQLite compares the cell), so
// the periodic saves of values that did not change add nothing to the WAL.
constexpr const char *UPSERT_SQL =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char *DELETE_SQL = "DELETE FROM kv WHERE key = ?1";

bool Exec(sqlite3 *db, const char *sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// An empty view may carry no pointer, which SQLite would bind as NULL.
void BindText(sqlite3_stmt *stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

std::string ErrorOf(sqlite3 *db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Why a file could not be used, and whether the file itself is at fault
// (then it is moved aside) or only our access to it (then it is left alone).
struct Problem {
    std::string text;
    bool damaged = false;
    bool Any() const { return !text.empty(); }
};

Problem ProblemOf(sqlite3 *db) {
    int code = db ? (sqlite3_extended_errcode(db) & 0xff) : SQLITE_NOMEM;
    return {ErrorOf(db), code == SQLITE_NOTADB || code == SQLITE_CORRUPT};
}

// Nothing when the database answers "ok" to the integrity check.
Problem CheckIntegrity(sqlite3 *db) {
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK) {
        return ProblemOf(db);
    }
    Problem problem;
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char *text = sqlite3_column_text(stmt, 0);
        std::string first = text ? reinterpret_cast<const char *>(text) : "";
        if (first != "ok") {
            problem = {first.empty() ? "integrity check failed" : first, true};
        }
    } else {
        problem = ProblemOf(db);
    }
    sqlite3_finalize(stmt);
    return problem;
}

// When the log restarts, its file is cut back to this size.
constexpr const char *JOURNAL_LIMIT_SQL = "PRAGMA journal_size_limit=1048576";

// While the checkpointer holds the write lock (a checkpoint finishing) a write
// waits in short steps, so the frame loses only the time the lock is held;
// after two seconds it gives up and the write is logged as failed.
int ShortWaits(void *, int attempts) {
    if (attempts >= 20000) {
        return 0;
    }
    usleep(100);
    return 1;
}

// Opens path and sets it up; on a problem the database is closed.
Problem OpenDatabase(const std::string &path, sqlite3 *&db) {
    db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Problem problem;
    if (rc != SQLITE_OK) {
        problem = ProblemOf(db);
    } else {
        sqlite3_busy_handler(db, &ShortWaits, nullptr);
        problem = CheckIntegrity(db);
        if (!problem.Any() &&
            !(Exec(db, "PRAGMA journal_mode=WAL") && Exec(db, "PRAGMA synchronous=NORMAL") &&
              Exec(db, JOURNAL_LIMIT_SQL) && Exec(db, SCHEMA))) {
            problem = ProblemOf(db);
        }
        if (!problem.Any() && sqlite3_db_readonly(db, "main") == 1) {
            problem = {"the file is read-only", false};
        }
    }
    if (problem.Any()) {
        sqlite3_close(db);
        db = nullptr;
    }
    return problem;
}

// Moves the damaged file (and its journal files, which must not be replayed
// into the fresh one) aside; returns the new name, empty when it could not move.
std::string MoveAside(const std::string &path) {
    auto epoch = static_cast<long long>(std::floor(Services::Get().Clock().NowSecondsExact()));
    std::string target = path + ".corrupt-" + std::to_string(epoch);
    for (int n = 1; fs::exists(target); ++n) {
        target = path + ".corrupt-" + std::to_string(epoch) + "." + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        return {};
    }
    for (const char *suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix, ec)) {
            fs::rename(path + suffix, target + suffix, ec);
        }
    }
    return target;
}

// Puts the newest backup that passes its check in place of the (moved) save;
// a damaged backup is logged and the next older one tried.
std::optional<BackupFile> RestoreNewestBackup(const std::string &path) {
    for (const BackupFile &backup : SaveBackups::List(path)) {
        std::string problem = SaveBackups::Check(backup.path);
        if (problem.empty()) {
            // Copied under another name and renamed: a kill leaves no half save.
            std::string temp = path + ".restoring";
            std::error_code ec;
            fs::copy_file(backup.path, temp, fs::copy_options::overwrite_existing, ec);
            if (!ec) {
                fs::rename(temp, path, ec);
            }
            if (!ec) {
                return backup;
            }
            problem = ec.message();
            fs::remove(temp, ec);
        }
        Log::Error("save backup " + backup.path + " cannot be used (" + problem + "); trying an older one");
    }
    return std::nullopt;
}

// Past this many WAL pages (2 MB) the checkpointer is asked to run.
constexpr int CHECKPOINT_PAGES = 500;

// Installed in place of SQLite's automatic checkpoint, which would run inside the commit.
int OnWalCommit(void *checkpointer, sqlite3 *, const char *, int pages) {
    if (pages >= CHECKPOINT_PAGES) {
        static_cast<WalCheckpointer *>(checkpointer)->Request();
    }
    return SQLITE_OK;
}

} // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string &path) {
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    store->m_path = path;
    Problem problem = OpenDatabase(path, store->m_db);
    if (problem.Any() && !problem.damaged) {
        // A sound file we may not use (locked, read-only, a folder, no such folder) is left untouched.
        Log::Error("cannot open save file " + path + ": " + problem.text);
        return nullptr;
    }
    if (problem.Any()) {
        std::string moved = MoveAside(path);
        if (moved.empty()) {
            Log::Error("save file " + path + " is damaged (" + problem.text + ") and cannot be moved aside");
            return nullptr;
        }
        store->m_movedAside = moved;
        std::string damaged = "save file " + path + " is damaged (" + problem.text + "); moved to " + moved;
        if (auto backup = RestoreNewestBackup(path)) {
            Log::Error(damaged + ", restored from backup " + backup->path);
            store->m_restoredFrom = *backup;
        } else {
            Log::Error(damaged + ", starting a fresh save (no good backup)");
        }
        problem = OpenDatabase(path, store->m_db);
        if (problem.Any()) {
            Log::Error("cannot create save file " + path + ": " + problem.text);
            return nullptr;
        }
    }
    if (!store->Prepare()) {
        Log::Error("cannot prepare save file " + path + ": " + ErrorOf(store->m_db));
        return nullptr;
    }
    store->m_checkpointer = std::make_unique<WalCheckpointer>(path);
    if (store->m_checkpointer->Running()) {
        sqlite3_wal_hook(store->m_db, &OnWalCommit, store->m_checkpointer.get());
    }
    return store;
}

std::unique_ptr<KeyValueStore> SqliteStore::OpenOrMemory(const std::string &path) {
    if (auto store = Open(path)) {
        return store;
    }
    Log::Error("progress will not be kept: running on an in-memory store");
    return std::make_unique<MemoryStore>();
}

void SqliteStore::KeepBackups() {
    if (m_backups) {
        return;
    }
    m_backups = std::make_unique<SaveBackups>(m_path);
    // A save with nothing in it (a new player, a fresh start) would only push good copies out.
    sqlite3_stmt *stmt = nullptr;
    bool any = sqlite3_prepare_v2(m_db, "SELECT 1 FROM kv LIMIT 1", -1, &stmt, nullptr) == SQLITE_OK &&
               sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    if (any) {
        auto now = static_cast<int64_t>(std::floor(Services::Get().Clock().NowSecondsExact()));
        m_backups->Request(BackupKind::Start, now);
    }
}

SqliteStore::~SqliteStore() {
    if (m_inTransaction) {
        Exec(m_db, "COMMIT"); // a store closed inside a batch keeps what was written
    }
    if (m_db) {
        sqlite3_wal_hook(m_db, nullptr, nullptr);
    }
    m_backups.reset();      // a copy under way finishes first
    m_checkpointer.reset(); // closing the last connection checkpoints what is left
    sqlite3_finalize(m_select);
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    sqlite3_close(m_db);
}

bool SqliteStore::Prepare() {
    return sqlite3_prepare_v3(m_db, SELECT_SQL, -1, SQLITE_PREPARE_PERSISTENT, &m_select, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v3(m_db, UPSERT_SQL, -1, SQLITE_PREPARE_PERSISTENT, &m_upsert, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v3(m_db, DELETE_SQL, -1, SQLITE_PREPARE_PERSISTENT, &m_delete, nullptr) ==
               SQLITE_OK;
}

bool SqliteStore::Lookup(std::string_view key) const {
    sqlite3_reset(m_select);
    BindText(m_select, 1, key);
    int rc = sqlite3_step(m_select);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error("save read failed for " + std::string(key) + ": " + ErrorOf(m_db));
    }
    return rc == SQLITE_ROW;
}

namespace {

// The column's value as it is stored; nothing for NULL (how SQLite keeps a NaN).
std::optional<StoredValue> ColumnValue(sqlite3_stmt *stmt) {
    auto chars = [stmt] {
        const void *data = sqlite3_column_blob(stmt, 0);
        return std::string_view(static_cast<const char *>(data),
                                data ? static_cast<size_t>(sqlite3_column_bytes(stmt, 0)) : 0);
    };
    switch (sqlite3_column_type(stmt, 0)) {
    case SQLITE_INTEGER:
        return StoredValue::Integer(sqlite3_column_int64(stmt, 0));
    case SQLITE_FLOAT:
        return StoredValue::Real(sqlite3_column_double(stmt, 0));
    case SQLITE_TEXT:
        return StoredValue::Text(chars());
    case SQLITE_BLOB:
        return StoredValue::Bytes(chars());
    default:
        return std::nullopt;
    }
}

} // namespace

template <class T>
std::optional<T> SqliteStore::Read(std::string_view key,
                                   std::optional<T> (StoredValue::*as)(std::string_view) const) const {
    std::optional<T> out;
    if (Lookup(key)) {
        if (auto value = ColumnValue(m_select)) {
            out = ((*value).*as)(key);
        }
    }
    sqlite3_reset(m_select);
    return out;
}

std::optional<int> SqliteStore::FindInt(std::string_view key) const { return Read(key, &StoredValue::AsInt); }

std::optional<float> SqliteStore::FindFloat(std::string_view key) const {
    return Read(key, &StoredValue::AsFloat);
}

std::optional<std::string> SqliteStore::FindString(std::string_view key) const {
    return Read(key, &StoredValue::AsString);
}

bool SqliteStore::HasKey(std::string_view key) const {
    bool found = Lookup(key);
    sqlite3_reset(m_select);
    return found;
}

std::vector<std::string> SqliteStore::Keys() const {
    std::vector<std::string> keys;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key FROM kv ORDER BY key", -1, &stmt, nullptr) != SQLITE_OK) {
        Log::Error("save read failed: " + ErrorOf(m_db));
        return keys;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char *text = sqlite3_column_text(stmt, 0);
        keys.emplace_back(reinterpret_cast<const char *>(text),
                          static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    return keys;
}

void SqliteStore::Write(std::string_view key, sqlite3_stmt *bound) {
    // Autocommit: the write is committed (in the WAL) when step returns; in a batch, at its end.
    if (sqlite3_step(bound) != SQLITE_DONE) {
        Log::Error("save write failed for " + std::string(key) + ": " + ErrorOf(m_db));
    }
    sqlite3_reset(bound);
    sqlite3_clear_bindings(bound);
}

void SqliteStore::SetInt(std::string_view key, int value) {
    BindText(m_upsert, 1, key);
    sqlite3_bind_int(m_upsert, 2, value);
    Write(key, m_upsert);
}

void SqliteStore::SetFloat(std::string_view key, float value) {
    BindText(m_upsert, 1, key);
    // SQLite stores NaN as NULL; a NULL reads as absent of every kind, which is the neutral default.
    sqlite3_bind_double(m_upsert, 2, static_cast<double>(value));
    Write(key, m_upsert);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    BindText(m_upsert, 1, key);
    BindText(m_upsert, 2, value);
    Write(key, m_upsert);
}

void SqliteStore::DeleteKey(std::string_view key) {
    BindText(m_delete, 1, key);
    Write(key, m_delete);
}

int SqliteStore::CheckpointsDone() const { return m_checkpointer ? m_checkpointer->Done() : 0; }

int SqliteStore::CheckpointsFinished() const { return m_checkpointer ? m_checkpointer->Finished() : 0; }

// A dozen saved values commit in ~30 us together instead of ~25 us each, and
// fewer commits mean fewer WAL checkpoints (each an fsync, 10-20 ms here).
void SqliteStore::BeginBatch() {
    if (m_batchDepth++ == 0) {
        m_inTransaction = Exec(m_db, "BEGIN");
    }
}

void SqliteStore::EndBatch() {
    if (m_batchDepth == 0 || --m_batchDepth > 0 || !m_inTransaction) {
        return;
    }
    m_inTransaction = false;
    if (!Exec(m_db, "COMMIT")) {
        Log::Error("save batch commit failed: " + ErrorOf(m_db));
        Exec(m_db, "ROLLBACK");
    }
}

} // namespace host
