#pragma once
// Sums and differences of stored epoch seconds. The save is data: a damaged
// entry may hold the ends of the int64 range, so these saturate instead of
// overflowing.
#include <cstdint>
#include <limits>

namespace timemath {

inline int64_t Add(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) {
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return r;
}

inline int64_t Sub(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r)) {
        return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return r;
}

} // namespace timemath
