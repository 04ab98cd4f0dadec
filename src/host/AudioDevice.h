#pragma once
// The sound output: one music track (usually looping) and one-shot effects
// mixed over it. Files are paths on disk (the resource loader resolves them).
// This base is silent, which is what headless runs and tests get; the SDL
// build installs SDL2_mixer (host/sdl). Nothing here fails loudly: a file
// that cannot play returns false.
#include <string>

namespace host {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Music: playing another track replaces the current one.
    virtual bool PlayMusic(const std::string &file, bool loop);
    virtual void StopMusic() {}
    virtual bool MusicPlaying() const { return false; }

    // Effects: fire and forget; the same file is decoded once and kept.
    virtual bool PlayEffect(const std::string &file);
    virtual void StopEffects() {}

    // Volumes from 0 to 1 (clamped).
    virtual void SetMusicVolume(float volume) { m_musicVolume = Clamp(volume); }
    virtual void SetEffectVolume(float volume) { m_effectVolume = Clamp(volume); }
    float MusicVolume() const { return m_musicVolume; }
    float EffectVolume() const { return m_effectVolume; }

    // False for the silent device.
    virtual bool Audible() const { return false; }

protected:
    static float Clamp(float v) { return v > 1 ? 1 : (v > 0 ? v : 0); }
    float m_musicVolume = 1;
    float m_effectVolume = 1;
};

} // namespace host
