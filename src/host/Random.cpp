/*
 * Seeds one engine from the environment or at random, and draws numbers from it within given
 * bounds.
 */
#include "host/Random.h"

#include <cstdlib>

namespace host {

Random Random::FromEnvironment() {
    const char *text = std::getenv("STACKYARD_SEED");
    char *end = nullptr;
    const uint64_t seed = text != nullptr ? std::strtoull(text, &end, 10) : 0;
    // No number, or text left after it as in "12x", means a random seed.
    if (text == nullptr || end == text || *end != '\0') {
        return Random();
    }
    return Random(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    std::uniform_int_distribution<int> dist(min, max);
    return dist(m_engine);
}

float Random::Range(float min, float max) {
    // Written this way so that a NaN bound also gives min.
    if (!(max > min)) {
        return min;
    }
    std::uniform_real_distribution<float> dist(min, max);
    float v = dist(m_engine);
    // Rounding can yield max itself, which the range excludes.
    return v < max ? v : min;
}

} // namespace host
