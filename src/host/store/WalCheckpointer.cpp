#include "host/store/WalCheckpointer.h"

#include "host/Log.h"
#include "host/store/StoreWorker.h"

#include <sqlite3.h>

namespace host {

namespace {

// A passive checkpoint copies what is in the log without blocking anyone, but
// the log only starts over once a checkpoint has copied all of it; while writes
// keep landing faster than that, it would grow without end. Then one checkpoint
// is let finish: it holds the write lock (a write of the game waits for it)
// until the whole log is copied, so the next write starts the log over.
constexpr int FINISH_PAGES = 500;

} // namespace

WalCheckpointer::WalCheckpointer(const std::string &path) {
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_busy_timeout(m_db, 2000) != SQLITE_OK) {
        Log::Warning("save checkpoints stay in the frame: " +
                     std::string(m_db ? sqlite3_errmsg(m_db) : "no memory"));
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    m_worker = std::make_unique<StoreWorker>([this] { Checkpoint(); });
}

WalCheckpointer::~WalCheckpointer() {
    bool owner = m_worker && m_worker->InOwner();
    m_worker.reset();
    if (owner) {
        sqlite3_close(m_db);
    }
}

void WalCheckpointer::Request() {
    if (m_worker) {
        m_worker->Wake();
    }
}

void WalCheckpointer::Checkpoint() {
    int logged = 0;
    int copied = 0;
    sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
    if (logged >= FINISH_PAGES && copied < logged &&
        sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_RESTART, &logged, &copied) == SQLITE_OK) {
        m_finished.fetch_add(1);
    }
    m_done.fetch_add(1);
}

} // namespace host
