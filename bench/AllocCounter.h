#pragma once
// Counts heap allocations in a benchmark program by replacing the global
// operator new. Include it in exactly one source file of the program (each
// benchmark here is one file); read AllocationCount() before and after.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <thread>

inline std::atomic<long> g_allocations{0};

inline long AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

// Called on every allocation when set (a benchmark that prints where allocations come from).
inline void (*g_allocationHook)() = nullptr;

// STACKYARD_TRACE_ALLOCS=N: StartAllocTrace prints the call stacks of the first N
// allocations made while g_tracing is set (to find what allocates), each headed
// by the frame's index and whether the thread that started the trace made it
// (or a driver's thread beside it). Nothing without the variable.
inline std::atomic<bool> g_tracing{false};
inline std::atomic<long> g_traceLeft{0};
inline long g_traceFrame = 0;
inline std::thread::id g_traceThread;

inline void TraceAllocation() {
    static thread_local bool inside = false;
    if (!g_tracing.load(std::memory_order_relaxed) || inside || g_traceLeft.fetch_sub(1) <= 0) {
        return;
    }
    inside = true;
    void *frames[24];
    int n = backtrace(frames, 24);
    std::fprintf(stderr, "---- allocation in frame %ld, %s\n", g_traceFrame,
                 std::this_thread::get_id() == g_traceThread ? "the frame's thread" : "another thread");
    backtrace_symbols_fd(frames, n, 2);
    inside = false;
}

inline void StartAllocTrace() {
    if (const char *trace = std::getenv("STACKYARD_TRACE_ALLOCS")) {
        g_traceLeft = std::atol(trace);
        g_traceThread = std::this_thread::get_id();
        g_allocationHook = TraceAllocation;
    }
}

// The replaced pair is malloc/free on both sides; GCC cannot see that across the replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void *operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_allocationHook != nullptr) {
        g_allocationHook();
    }
    if (void *p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void *operator new[](std::size_t size) { return operator new(size); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
