#pragma once
// One seedable random engine for the whole game.
#include <cstdint>
#include <random>

namespace host {

class Random {
public:
    explicit Random(uint64_t seed = std::random_device{}()) : m_engine(seed) {}
    // Seeded from STACKYARD_SEED when it holds a number (tests, reproducing a bug); otherwise at random.
    static Random FromEnvironment();
    void Seed(uint64_t seed) { m_engine.seed(seed); }

    // Inclusive integer range [min, max]; max < min returns min.
    int Range(int min, int max);
    // Float range [min, max).
    float Range(float min, float max);
    // [0, 1)
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 m_engine;
};

} // namespace host
