/*
 * Default device behaviour: remembers the screen-on wish, reports no vibration, logs the rating
 * call and gives a fixed system name.
 */
#include "host/Platform.h"

#include "host/Log.h"

namespace host {

void Platform::SetKeepScreenOn(bool on) { m_keepOn = on; }

bool Platform::HapticPulse(int) { return false; }

void Platform::ShowRate() {
    Log::Info("Platform.ShowRate: no Java bridge for " + std::string(RATE_HELPER_CLASS) + "." +
              std::string(RATE_HELPER_METHOD) + " on this platform");
}

std::string Platform::OperatingSystem() const { return "Linux"; }

} // namespace host
