/*
 * Applies the keep-awake wish through SDL and plays rumble on the first haptic device, which is
 * opened at most once and held until destruction.
 */
#include "host/sdl/SdlPlatform.h"

#include <SDL.h>

namespace host {

SdlPlatform::~SdlPlatform() {
    if (m_haptic) {
        SDL_HapticClose(static_cast<SDL_Haptic *>(m_haptic));
    }
}

void SdlPlatform::SetKeepScreenOn(bool on) {
    Platform::SetKeepScreenOn(on);
    // Only meaningful once video is up; before that SDL keeps the hint for later.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, on ? "0" : "1");
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
}

bool SdlPlatform::HapticPulse(int milliseconds) {
    if (!m_hapticTried) {
        // Set before the attempt, so a machine without haptics is probed once and later pulses
        // return false straight away.
        m_hapticTried = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
            SDL_Haptic *haptic = SDL_HapticOpen(0);
            if (haptic && SDL_HapticRumbleInit(haptic) == 0) {
                m_haptic = haptic;
            } else if (haptic) {
                SDL_HapticClose(haptic);
            }
        }
    }
    // The length is checked before the cast below: a negative value would turn into a huge Uint32.
    if (!m_haptic || milliseconds <= 0) {
        return false;
    }
    return SDL_HapticRumblePlay(static_cast<SDL_Haptic *>(m_haptic), 0.5f,
                                static_cast<Uint32>(milliseconds)) == 0;
}

} // namespace host
