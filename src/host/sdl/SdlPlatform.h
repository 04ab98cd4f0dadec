#pragma once
// SdlPlatform: the device calls a desktop can honour through SDL: keeping
// the screen awake (no screen saver) and a rumble pulse where a haptic
// device exists.
#include "host/Platform.h"

namespace host {

class SdlPlatform final : public Platform {
public:
    ~SdlPlatform() override;
    void SetKeepScreenOn(bool on) override;
    bool HapticPulse(int milliseconds) override;

private:
    void *m_haptic = nullptr; // SDL_Haptic*, opened on the first pulse
    bool m_hapticTried = false;
};

} // namespace host
