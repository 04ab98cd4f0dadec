/*
 * Plays one music track at a time and effects on a fixed set of mixer channels. Open brings up
 * SDL's audio subsystem and then the mixer, and the destructor takes them down in reverse. Effects
 * are loaded on first use and served from m_effects until the destructor frees them. The music
 * track is owned through m_music and freed when it is replaced or stopped.
 */
#include "host/sdl/SdlAudio.h"

#include "host/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace host {

namespace {
constexpr int EFFECT_CHANNELS = 16;

// Adding 0.5 rounds to the nearest step: with MIX_MAX_VOLUME at 128, 0.7 gives 90.1 and so 90, not
// 89.
int MixVolume(float v) { return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f); }
} // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("no audio: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(EFFECT_CHANNELS);
    return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::~SdlAudio() {
    // Playback halts first, then music and chunks are freed while the mixer is still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (m_music) {
        Mix_FreeMusic(m_music);
    }
    for (auto &entry : m_effects) {
        if (entry.second) {
            Mix_FreeChunk(entry.second);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::PlayMusic(const std::string &file, bool loop) {
    Mix_Music *music = Mix_LoadMUS(file.c_str());
    if (!music) {
        Log::Warning("cannot play music " + file + ": " + Mix_GetError());
        return false;
    }
    // The new track is already loaded here, so a file that fails to load leaves the old one
    // playing.
    StopMusic();
    m_music = music;
    Mix_VolumeMusic(MixVolume(m_musicVolume));
    if (Mix_PlayMusic(m_music, loop ? -1 : 1) != 0) {
        Log::Warning("cannot play music " + file + ": " + Mix_GetError());
        return false;
    }
    return true;
}

void SdlAudio::StopMusic() {
    Mix_HaltMusic();
    if (m_music) {
        Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
}

bool SdlAudio::MusicPlaying() const { return m_music && Mix_PlayingMusic(); }

Mix_Chunk *SdlAudio::Effect(const std::string &file) {
    auto it = m_effects.find(file);
    if (it != m_effects.end()) {
        return it->second;
    }
    Mix_Chunk *chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        Log::Warning("cannot load sound " + file + ": " + Mix_GetError());
    }
    m_effects.emplace(file, chunk); // a bad file is reported once, not on every play
    return chunk;
}

bool SdlAudio::PlayEffect(const std::string &file) {
    Mix_Chunk *chunk = Effect(file);
    if (!chunk) {
        return false;
    }
    // The volume belongs to the cached chunk, so it is set again before each play; a changed
    // effect volume reaches a sound the next time it is played.
    Mix_VolumeChunk(chunk, MixVolume(m_effectVolume));
    // All channels busy: the effect is dropped, the game goes on.
    return Mix_PlayChannel(-1, chunk, 0) >= 0;
}

void SdlAudio::StopEffects() { Mix_HaltChannel(-1); }

void SdlAudio::SetMusicVolume(float volume) {
    AudioDevice::SetMusicVolume(volume);
    Mix_VolumeMusic(MixVolume(m_musicVolume));
}

void SdlAudio::SetEffectVolume(float volume) { AudioDevice::SetEffectVolume(volume); }

} // namespace host
