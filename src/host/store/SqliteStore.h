#pragma once
// SqliteStore: the on-disk key-value store, one SQLite file (table kv, WAL
// journal, synchronous=NORMAL). Every setter commits before it returns, so a
// crash or kill right after a write loses nothing; inside a batch the writes
// commit together at its end. A file that is not a
// database or fails its integrity check is moved aside as
// "<file>.corrupt-<epoch>" (never deleted) and the newest backup that passes
// its check takes its place (SaveBackups); only with none a fresh store starts. WAL
// checkpoints run on a thread of their own (WalCheckpointer), which keeps the
// journal a few MB however fast the game writes. A value another tool stored
// as another SQLite type reads as the number it is (StoredValue).
#include "host/KeyValueStore.h"
#include "host/store/SaveBackups.h"

#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace host {

class StoredValue;
class WalCheckpointer;

class SqliteStore final : public KeyValueStore {
public:
    // Opening: nullptr (logged) when not even a fresh file can be made at path.
    static std::unique_ptr<SqliteStore> Open(const std::string &path);
    // Open, or an in-memory store (logged) when the disk cannot be used, so the game still runs.
    static std::unique_ptr<KeyValueStore> OpenOrMemory(const std::string &path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore &) = delete;
    SqliteStore &operator=(const SqliteStore &) = delete;

    // KeyValueStore
    std::optional<int> FindInt(std::string_view key) const override;
    std::optional<float> FindFloat(std::string_view key) const override;
    std::optional<std::string> FindString(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void BeginBatch() override;
    void EndBatch() override;

    // Every stored key, sorted (save inspection, tests).
    std::vector<std::string> Keys() const;
    const std::string &Path() const { return m_path; }
    // Where a damaged file was moved at opening; empty when none was.
    const std::string &MovedAside() const { return m_movedAside; }
    // The backup that replaced a damaged file at opening; an empty path when none did.
    const BackupFile &RestoredFrom() const { return m_restoredFrom; }
    // Starts the rolling backups (the game; tests of other things keep none):
    // a copy now when the save holds anything, then as Backups()->Tick asks.
    void KeepBackups();
    SaveBackups *Backups() { return m_backups.get(); }
    // Checkpoints the background checkpointer has run, and those it let finish (tests).
    int CheckpointsDone() const;
    int CheckpointsFinished() const;

private:
    SqliteStore() = default;
    bool Prepare();
    // Runs the lookup for key; true with the statement on its row when the key exists.
    bool Lookup(std::string_view key) const;
    void Write(std::string_view key, sqlite3_stmt *bound);
    // The key's value read through one of StoredValue's kinds; nothing when absent.
    template <class T>
    std::optional<T> Read(std::string_view key,
                          std::optional<T> (StoredValue::*as)(std::string_view) const) const;

    std::string m_path;
    std::string m_movedAside;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_select = nullptr;
    sqlite3_stmt *m_upsert = nullptr;
    sqlite3_stmt *m_delete = nullptr;
    BackupFile m_restoredFrom;
    std::unique_ptr<WalCheckpointer> m_checkpointer; // WAL checkpoints off the game's thread
    std::unique_ptr<SaveBackups> m_backups;          // rolling copies, when kept
    int m_batchDepth = 0;
    bool m_inTransaction = false; // the outermost batch's BEGIN succeeded
};

} // namespace host
