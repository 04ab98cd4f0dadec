/*
 * Runs a callback on one thread, steered by flags under a shared mutex. Wake sets wanted; the
 * thread swaps it for busy and calls the step with the mutex released, so a Wake during a run is
 * kept for the next pass. WaitIdle sleeps until both flags are clear.
 */
#include "host/store/StoreWorker.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace host {

struct StoreWorker::Shared {
    std::function<void()> step;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    bool wanted = false;
    bool busy = false;
    bool stop = false;
    std::thread thread;
};

StoreWorker::StoreWorker(std::function<void()> step) : m_shared(new Shared()), m_owner(getpid()) {
    Shared *shared = m_shared;
    shared->step = std::move(step);
    shared->thread = std::thread([shared] {
        std::unique_lock lock(shared->mutex);
        while (true) {
            shared->wake.wait(lock, [shared] { return shared->wanted || shared->stop; });
            // wanted is tested before stop, so a run asked for just before destruction still
            // happens.
            if (!shared->wanted) {
                return;
            }
            shared->wanted = false;
            shared->busy = true;
            lock.unlock();
            shared->step();
            lock.lock();
            shared->busy = false;
            shared->idle.notify_all();
        }
    });
}

StoreWorker::~StoreWorker() {
    // A forked child has no thread to join, and its copy of the mutex may be locked by nobody that
    // exists there.
    if (!InOwner()) {
        return;
    }
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->stop = true;
    }
    m_shared->wake.notify_one();
    m_shared->thread.join();
    delete m_shared;
}

void StoreWorker::Wake() {
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->wanted = true;
    }
    m_shared->wake.notify_one();
}

void StoreWorker::WaitIdle() {
    std::unique_lock lock(m_shared->mutex);
    m_shared->idle.wait(lock, [this] { return !m_shared->wanted && !m_shared->busy; });
}

bool StoreWorker::InOwner() const { return getpid() == m_owner; }

} // namespace host
