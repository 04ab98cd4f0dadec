#pragma once
// The wall clock: real UTC time since the epoch. Injectable so tests can set "now".
#include <cmath>
#include <cstdint>

namespace host {

class WallClock {
public:
    virtual ~WallClock() = default;
    // Seconds since 1970-01-01 00:00:00 UTC, with the fraction.
    virtual double NowSecondsExact() const = 0;
    // Whole epoch seconds and milliseconds, rounded down.
    int64_t NowSeconds() const { return static_cast<int64_t>(std::floor(NowSecondsExact())); }
    int64_t NowMilliseconds() const { return static_cast<int64_t>(std::floor(NowSecondsExact() * 1000.0)); }
};

// The machine's clock.
class SystemWallClock final : public WallClock {
public:
    double NowSecondsExact() const override;
};

// A clock tests set and advance by hand.
class FakeWallClock final : public WallClock {
public:
    explicit FakeWallClock(double now = 1'700'000'000.0) : m_now(now) {}
    double NowSecondsExact() const override { return m_now; }
    void Set(double now) { m_now = now; }
    void Advance(double seconds) { m_now += seconds; }

private:
    double m_now;
};

} // namespace host
