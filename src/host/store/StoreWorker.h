#pragma once
// StoreWorker: the thread a store does its slow disk work on (WAL checkpoints,
// backups), so none of it lands in a frame. Each Wake asks for one more run of
// its step; asks made while a step runs are merged into one run after it. A
// process forked from the owner has no such thread: there the worker only lets go.
#include <functional>
#include <sys/types.h>

namespace host {

class StoreWorker {
public:
    explicit StoreWorker(std::function<void()> step);
    // Finishes a run asked for or under way, then joins. In a forked child only lets go.
    ~StoreWorker();
    StoreWorker(const StoreWorker &) = delete;
    StoreWorker &operator=(const StoreWorker &) = delete;

    // Asks for a run of the step; cheap, from the game's thread.
    void Wake();
    // Blocks until no run is asked for or under way (tests).
    void WaitIdle();
    // False in a process forked from the one that made the worker.
    bool InOwner() const;

private:
    struct Shared;
    Shared *m_shared; // leaked on purpose in a forked child
    pid_t m_owner;
};

} // namespace host
