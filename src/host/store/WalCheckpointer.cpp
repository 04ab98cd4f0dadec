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
    std::thread thread;
};

WalCheckpointer::WalCheckpointer(const std::string &path) : m_owner(getpid()) {
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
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
            sqlite3_wal_checkpoint_v2(shared->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            shared->done.fetch_add(1);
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

} // namespace host
