/*
 * Reads the system clock and converts its time since the epoch to fractional seconds.
 */
#include "host/WallClock.h"

#include <chrono>

namespace host {

double SystemWallClock::NowSecondsExact() const {
    using namespace std::chrono;
    auto since = system_clock::now().time_since_epoch();
    return duration_cast<duration<double>>(since).count();
}

} // namespace host
