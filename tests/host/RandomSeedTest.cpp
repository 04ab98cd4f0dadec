// The run-wide seed from the environment: a number pins every draw, anything else leaves them random.
#include "host/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

std::vector<int> Draws(host::Random rng) {
    std::vector<int> out;
    for (int i = 0; i < 16; ++i) {
        out.push_back(rng.Range(0, 1'000'000));
    }
    return out;
}

// Sets STACKYARD_SEED for one scope and puts back what was there.
struct SeedEnv {
    std::optional<std::string> was;
    explicit SeedEnv(const char *value) {
        if (const char *old = std::getenv("STACKYARD_SEED")) {
            was = old;
        }
        if (value) {
            setenv("STACKYARD_SEED", value, 1);
        } else {
            unsetenv("STACKYARD_SEED");
        }
    }
    ~SeedEnv() {
        if (was) {
            setenv("STACKYARD_SEED", was->c_str(), 1);
        } else {
            unsetenv("STACKYARD_SEED");
        }
    }
};

TEST(RandomSeed, ANumberPinsEveryDrawAndAnythingElseLeavesThemRandom) {
    {
        SeedEnv env("12345");
        EXPECT_EQ(Draws(host::Random::FromEnvironment()), Draws(host::Random(12345)));
    }
    for (const char *value : {static_cast<const char *>(nullptr), "", "12x", "seed"}) {
        SCOPED_TRACE(value ? value : "(unset)");
        SeedEnv env(value);
        // Two unseeded engines agreeing on 16 draws out of a million each would be a fixed seed.
        EXPECT_NE(Draws(host::Random::FromEnvironment()), Draws(host::Random::FromEnvironment()));
    }
}

} // namespace
