/*
 * Silent defaults for playing sound, which report every file as not played.
 */
#include "host/AudioDevice.h"

namespace host {

bool AudioDevice::PlayMusic(const std::string &, bool) { return false; }

bool AudioDevice::PlayEffect(const std::string &) { return false; }

} // namespace host
