#pragma once
// Rounding to whole numbers, in the two ways the game needs: ties to even for
// the wallets and timestamps, ties away from zero for printed numbers.
#include <cmath>

// Nearest whole number; a half goes to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline double RoundHalfEven(double v) {
    double f = std::floor(v);
    double diff = v - f;
    if (diff < 0.5) {
        return f;
    }
    if (diff > 0.5) {
        return f + 1;
    }
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// Nearest whole number; a half goes away from zero (2.5 -> 3, -2.5 -> -3).
inline double RoundHalfAway(double v) { return std::round(v); }
