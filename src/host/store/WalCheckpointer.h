#pragma once
// WalCheckpointer: copies a save's WAL back into the database on a thread of its
// own, so the fsyncs of a checkpoint (10-20 ms) never land inside a frame. The
// store's connection turns its automatic checkpoints off and calls Request from
// its WAL hook; this one runs passive checkpoints on a second connection, which
// never block the store's writes. When writes come so fast that a passive
// checkpoint never copies the whole log, one checkpoint is let finish (a write
// waits for it), so the log starts over and stays a few MB. Durability is
// unchanged: every commit is in the WAL before the setter returns, whoever
// checkpoints it later.
#include <atomic>
#include <memory>
#include <string>

struct sqlite3;

namespace host {

class StoreWorker;

class WalCheckpointer {
public:
    // Opens its own connection to path and starts the thread; nothing runs when it cannot.
    explicit WalCheckpointer(const std::string &path);
    // Stops and joins the thread. In a forked child (which has no such thread) it
    // only lets go, touching neither the thread nor the connection.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer &) = delete;
    WalCheckpointer &operator=(const WalCheckpointer &) = delete;

    bool Running() const { return m_worker != nullptr; }
    // Asks for a checkpoint soon; cheap, from the store's thread.
    void Request();
    // Checkpoints run so far, and those of them let finish (tests, benchmarks).
    int Done() const { return m_done.load(); }
    int Finished() const { return m_finished.load(); }

private:
    void Checkpoint();
    sqlite3 *m_db = nullptr;
    std::atomic<int> m_done{0};
    std::atomic<int> m_finished{0};
    std::unique_ptr<StoreWorker> m_worker; // last: stopped before the rest goes
};

} // namespace host
