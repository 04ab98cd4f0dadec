#pragma once
// Frame-stepped routines on C++20 coroutines. A routine is a function
// returning Routine that suspends with
//   co_await NextFrame();            // resume on the next frame
//   co_await WaitSeconds(s);         // game time (pauses and scales)
//   co_await WaitRealSeconds(s);     // unscaled time
//   co_await handle;                 // until another routine has ended
//   co_await OtherRoutine();         // start it and wait for it
// RoutineRunner starts routines (each runs at once up to its first wait),
// resumes them once per frame in start order, and stops them by handle or name.
#include <coroutine>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class GameTime;
class RoutineRunner;

struct NextFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};

// Identifies a started routine; stays valid (and reads "not running") after it ends.
struct RoutineHandle {
    uint32_t id = 0;
    bool Valid() const { return id != 0; }
    bool operator==(const RoutineHandle &) const = default;
};

class Routine {
public:
    enum class WaitKind { None, Frame, GameSeconds, RealSeconds, Routine };

    struct promise_type {
        RoutineRunner *runner = nullptr;
        WaitKind wait = WaitKind::None;
        double until = 0;
        long frame = 0;
        RoutineHandle waitFor;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);
        std::suspend_always await_transform(RoutineHandle h);
        std::suspend_always await_transform(Routine &&child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine &&other) noexcept : m_handle(other.m_handle) { other.m_handle = {}; }
    Routine &operator=(Routine &&other) noexcept;
    Routine(const Routine &) = delete;
    Routine &operator=(const Routine &) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(m_handle); }
    Handle Release() {
        Handle h = m_handle;
        m_handle = {};
        return h;
    }

private:
    Handle m_handle;
};

class RoutineRunner {
public:
    explicit RoutineRunner(const GameTime &time) : m_time(&time) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner &) = delete;
    RoutineRunner &operator=(const RoutineRunner &) = delete;

    // Starting: runs the routine now up to its first wait. An empty routine gives an invalid handle.
    RoutineHandle Start(Routine routine, std::string_view name = {});

    // Stopping: a stopped routine is never resumed again. Returns whether anything stopped.
    bool Stop(RoutineHandle handle);
    size_t Stop(std::string_view name);
    void StopAll();

    // Queries
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    // Once per frame, after the game time has advanced.
    void Tick();

    const GameTime &Time() const { return *m_time; }

private:
    struct Entry {
        uint32_t id;
        std::string name;
        Routine::Handle handle;
        bool dead;
    };
    bool Ready(const Entry &e) const;
    void Resume(size_t index);
    void Compact();
    Entry *FindEntry(uint32_t id);
    const Entry *FindEntry(uint32_t id) const;

    const GameTime *m_time;
    std::vector<Entry> m_entries;
    uint32_t m_nextId = 1;
    std::vector<uint32_t> m_executing; // ids of the routines on the stack, innermost last
    int m_tickDepth = 0;
};

} // namespace host
