/*
 * Runs coroutines as frame-stepped tasks. Each co_await goes through an await_transform overload
 * that writes a wait condition into the promise and suspends; Tick tests it with Ready and hands
 * due entries to Resume. Start releases the coroutine frame from its Routine, and from then on the
 * runner's entry owns it and must destroy it. Routines may call Start and Stop while they run, so
 * entries are looked up by index or id around a resume, and Compact runs only when no tick or
 * resume is active.
 */
#include "host/Routine.h"

#include "host/GameTime.h"
#include "host/Log.h"

#include <algorithm>
#include <exception>

namespace host {

void Routine::promise_type::unhandled_exception() {
    // The rethrow lets the handlers see the exception's type. Since neither throws it on, the
    // coroutine reaches its final suspend and Resume cleans it up like one that returned.
    try {
        throw;
    } catch (const std::exception &e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed: unknown exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    frame = runner->Time().FrameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = WaitKind::GameSeconds;
    until = runner->Time().Time() + w.seconds;
    frame = runner->Time().FrameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
    wait = WaitKind::RealSeconds;
    until = runner->Time().UnscaledTime() + w.seconds;
    frame = runner->Time().FrameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(RoutineHandle h) {
    wait = WaitKind::Routine;
    waitFor = h;
    return {};
}

// The child runs to its first wait inside Start, before the parent suspends. If it ends there, or
// is empty and gets id 0, IsRunning is already false when the parent is next checked.
std::suspend_always Routine::promise_type::await_transform(Routine &&child) {
    RoutineHandle h = runner->Start(std::move(child));
    return await_transform(h);
}

// Destroys the frame held so far, then empties the source so that two owners do not destroy the
// same frame.
Routine &Routine::operator=(Routine &&other) noexcept {
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = other.m_handle;
        other.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

RoutineRunner::~RoutineRunner() {
    for (Entry &e : m_entries) {
        if (e.handle) {
            e.handle.destroy();
        }
    }
}

RoutineHandle RoutineRunner::Start(Routine routine, std::string_view name) {
    if (!routine.Valid()) {
        return {};
    }
    Routine::Handle h = routine.Release();
    h.promise().runner = this;
    uint32_t id = m_nextId++;
    m_entries.push_back({id, std::string(name), h, false});
    Resume(m_entries.size() - 1);
    // Inside a Tick or a running routine the depth is above zero, and erasing then would shift the
    // indexes Tick is walking.
    if (m_tickDepth == 0) {
        Compact();
    }
    return {id};
}

void RoutineRunner::Resume(size_t index) {
    Routine::Handle h = m_entries[index].handle;
    uint32_t id = m_entries[index].id;
    m_executing.push_back(id);
    h.promise().wait = Routine::WaitKind::None;
    ++m_tickDepth;
    h.resume();
    --m_tickDepth;
    m_executing.pop_back();
    // The vector may have grown during the resume; look the entry up again.
    Entry *e = FindEntry(id);
    // The final suspend keeps a finished frame alive, so done() can be asked and the frame has to
    // be destroyed here. A routine stopped while it ran ends here too, as Stop left its frame
    // alone.
    if (e && (h.done() || e->dead)) {
        e->dead = true;
        e->handle.destroy();
        e->handle = {};
    }
}

bool RoutineRunner::Ready(const Entry &e) const {
    const auto &p = e.handle.promise();
    switch (p.wait) {
    case Routine::WaitKind::None:
        return true;
    case Routine::WaitKind::Frame:
        return m_time->FrameCount() > p.frame;
    case Routine::WaitKind::GameSeconds:
        // A wait set in frame 10 cannot end before frame 11, even for zero seconds. The 1e-9
        // absorbs rounding: an until of 2.0 is met at 1.9999999995.
        return m_time->FrameCount() > p.frame && m_time->Time() >= p.until - 1e-9;
    case Routine::WaitKind::RealSeconds:
        return m_time->FrameCount() > p.frame && m_time->UnscaledTime() >= p.until - 1e-9;
    case Routine::WaitKind::Routine:
        return !IsRunning(p.waitFor);
    }
    return true;
}

void RoutineRunner::Tick() {
    ++m_tickDepth;
    // Routines started during this tick already ran to their first wait.
    size_t count = m_entries.size();
    for (size_t i = 0; i < count && i < m_entries.size(); ++i) {
        // Ready reads the promise through the handle, so the null test has to come first.
        if (!m_entries[i].dead && m_entries[i].handle && Ready(m_entries[i])) {
            Resume(i);
        }
    }
    --m_tickDepth;
    if (m_tickDepth == 0) {
        Compact();
    }
}

bool RoutineRunner::Stop(RoutineHandle handle) {
    Entry *e = FindEntry(handle.id);
    if (!e || e->dead) {
        return false;
    }
    e->dead = true;
    bool executing = std::find(m_executing.begin(), m_executing.end(), e->id) != m_executing.end();
    if (!executing && e->handle) {
        // A routine that is executing right now (itself, or one that started the
        // routine calling Stop and is still on the stack) is destroyed when it next suspends.
        e->handle.destroy();
        e->handle = {};
    }
    return true;
}

size_t RoutineRunner::Stop(std::string_view name) {
    size_t n = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (!m_entries[i].dead && m_entries[i].name == name) {
            n += Stop(RoutineHandle{m_entries[i].id}) ? 1 : 0;
        }
    }
    return n;
}

void RoutineRunner::StopAll() {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Stop(RoutineHandle{m_entries[i].id});
    }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    const Entry *e = FindEntry(handle.id);
    return e && !e->dead;
}

size_t RoutineRunner::Count() const {
    size_t n = 0;
    for (const Entry &e : m_entries) {
        n += e.dead ? 0 : 1;
    }
    return n;
}

void RoutineRunner::Compact() {
    // A dead entry that still has its handle must stay, because Resume looks it up to destroy the
    // frame.
    std::erase_if(m_entries, [](const Entry &e) { return e.dead && !e.handle; });
}

RoutineRunner::Entry *RoutineRunner::FindEntry(uint32_t id) {
    for (Entry &e : m_entries) {
        if (e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

const RoutineRunner::Entry *RoutineRunner::FindEntry(uint32_t id) const {
    for (const Entry &e : m_entries) {
        if (e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

} // namespace host
