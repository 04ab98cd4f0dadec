#include "host/Platform.h"

#include "host/Log.h"

namespace host {

void Platform::SetKeepScreenOn(bool on) { m_keepOn = on; }

bool Platform::HapticPulse(int) { return false; }

void Platform::ShowRate() { Log::Info("Platform.ShowRate: no rating helper on this platform"); }

std::string Platform::OperatingSystem() const { return "Linux"; }

} // namespace host
