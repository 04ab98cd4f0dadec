#pragma once
// SaveJournal: the soak's witness of what the save committed. It sits between
// the game and the on-disk store, appends every write to a journal file before
// passing it on, and a commit mark once the store has committed it (after a
// single write, or at the end of the outermost batch). The journal opens with
// every key the store held when the process started, so it describes the whole
// save. After a kill -9 the next process replays it: the reopened store must
// hold exactly what the journal committed, or that plus the one transaction
// that was in flight when the kill landed.
#include "host/KeyValueStore.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace host {
class SqliteStore;
}

namespace autoplay {

// Every key of a store with its value as text (FindString), sorted.
using StoreText = std::map<std::string, std::string, std::less<>>;
StoreText ReadAll(const host::SqliteStore &store);

class SaveJournal final : public host::KeyValueStore {
public:
    // Wraps store; the journal at path starts over with start (the store's keys now) as committed.
    SaveJournal(std::unique_ptr<host::SqliteStore> store, const std::string &path, const StoreText &start);
    ~SaveJournal() override;
    SaveJournal(const SaveJournal &) = delete;
    SaveJournal &operator=(const SaveJournal &) = delete;

    // What replaying a journal against a reopened store found.
    struct Replay {
        bool found = false;                   // there was a journal to replay
        bool inFlight = false;                // it ended inside a transaction (the kill caught a write)
        bool tookInFlight = false;            // ... and the store holds that transaction
        std::vector<std::string> differences; // empty when the store holds what was committed
    };
    static Replay Check(const std::string &path, const host::SqliteStore &store);

    // KeyValueStore: reads pass through, writes are journalled around the store's own.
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

private:
    void Append(char kind, std::string_view key, std::string_view value);
    void Committed();

    std::unique_ptr<host::SqliteStore> m_store;
    int m_fd = -1;
    int m_batchDepth = 0;
    std::string m_line;
};

} // namespace autoplay
