#pragma once
// Counts heap allocations in a benchmark program by replacing the global
// operator new. Include it in exactly one source file of the program (each
// benchmark here is one file); read AllocationCount() before and after.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> g_allocations{0};

inline long AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

// Called on every allocation when set (a benchmark that prints where allocations come from).
inline void (*g_allocationHook)() = nullptr;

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
