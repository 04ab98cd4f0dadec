#pragma once
// StopSignal: while alive, SIGINT and SIGTERM no longer kill the process but
// ask the running loop to end, so the game's quit path (leaving time, save)
// still runs. The previous handlers come back when it goes.
namespace host {

class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal &) = delete;
    StopSignal &operator=(const StopSignal &) = delete;

    // True once a stop signal arrived since this guard was made.
    static bool Raised();
};

} // namespace host
