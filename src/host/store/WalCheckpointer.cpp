#include "host/store/WalCheckpointer.h"

#include "host/Log.h"

#include <condition_variable>
#include <mutex>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

namespace host {

struct WalCheckpointer::Shared {
    sqlite3 *db = nullptr;
    std::mutex mutex;
    std::condition_variable wake;
    bool wanted = false;
    bool stop = false;
    std::atomic<int> done{0};
    std::atomic<int> finished{0};
    std::thread thread;
};

namespace {

// A passive checkpoint copies what is in the log without blocking anyone, but
// the log only starts over once a checkpoint has copied all of it; while writes
// keep landing faster than that, it would grow without end. Then one checkpoint
// is let finish: it holds the write lock (a write of the game waits for it)
// until the whole log is copied, so the next write starts the log over.
constexpr int FINISH_PAGES = 500;

} // namespace

void WalCheckpointer::Checkpoint(Shared &shared) {
    int logged = 0;
    int copied = 0;
    sqlite3_wal_checkpoint_v2(shared.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
    if (logged >= FINISH_PAGES && copied < logged &&
        sqlite3_wal_checkpoint_v2(shared.db, nullptr, SQLITE_CHECKPOINT_RESTART, &logged, &copied) ==
            SQLITE_OK) {
        shared.finished.fetch_add(1);
    }
    shared.done.fetch_add(1);
}

WalCheckpointer::WalCheckpointer(const std::string &path) : m_owner(getpid()) {
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_busy_timeout(db, 2000) != SQLITE_OK) {
        Log::Warning("save checkpoints stay in the frame: " +
                     std::string(db ? sqlite3_errmsg(db) : "no memory"));
        sqlite3_close(db);
        return;
    }
    auto *shared = new Shared();
    shared->db = db;
    shared->thread = std::thread([shared] {
        std::unique_lock lock(shared->mutex);
        while (true) {
            shared->wake.wait(lock, [shared] { return shared->wanted || shared->stop; });
            if (shared->stop) {
                return;
            }
            shared->wanted = false;
            lock.unlock();
            Checkpoint(*shared);
            lock.lock();
        }
    });
    m_shared = shared;
}

WalCheckpointer::~WalCheckpointer() {
    if (!m_shared || getpid() != m_owner) {
        return;
    }
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->stop = true;
    }
    m_shared->wake.notify_one();
    m_shared->thread.join();
    sqlite3_close(m_shared->db);
    delete m_shared;
}

void WalCheckpointer::Request() {
    if (!m_shared) {
        return;
    }
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->wanted = true;
    }
    m_shared->wake.notify_one();
}

int WalCheckpointer::Done() const { return m_shared ? m_shared->done.load() : 0; }

int WalCheckpointer::Finished() const { return m_shared ? m_shared->finished.load() : 0; }

} // namespace host
