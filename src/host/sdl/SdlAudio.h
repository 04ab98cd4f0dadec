#pragma once
// SdlAudio: the sound output on SDL2_mixer (music track plus effect channels).
// Open fails (logged) when there is no audio device; the game then stays on
// the silent device.
#include "host/AudioDevice.h"

#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace host {

class SdlAudio final : public AudioDevice {
public:
    // nullptr (logged) when the device cannot be opened.
    static std::unique_ptr<SdlAudio> Open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio &) = delete;
    SdlAudio &operator=(const SdlAudio &) = delete;

    bool PlayMusic(const std::string &file, bool loop) override;
    void StopMusic() override;
    bool MusicPlaying() const override;
    bool PlayEffect(const std::string &file) override;
    void StopEffects() override;
    void SetMusicVolume(float volume) override;
    void SetEffectVolume(float volume) override;
    bool Audible() const override { return true; }

    size_t CachedEffects() const { return m_effects.size(); }

private:
    SdlAudio() = default;
    Mix_Chunk *Effect(const std::string &file);

    Mix_Music *m_music = nullptr;
    std::map<std::string, Mix_Chunk *> m_effects; // a file that failed to load is kept as nullptr
};

} // namespace host
