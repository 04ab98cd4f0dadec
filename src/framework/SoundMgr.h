#pragma once
// Owns the game's two audio players, made when the component first runs: the
// child "musicBg" with the looping music player (bgSource) and the child
// "soundGo" with the effect player (soundSource). Start-up attaches it to the
// start-up object. The music switch governs the music, the sound-effects
// switch the effects (SettingsMgr).
#include <string>
#include <string_view>

#include "framework/SingletonMonoBehavior.h"

namespace host {
class AudioSource;
}

class SoundMgr : public SingletonMonoBehavior<SoundMgr> {
public:
    // Lifecycle (the players are made by Start)
    void Init() {}

    // The players; null until the component has started.
    host::AudioSource *soundSource = nullptr;
    host::AudioSource *bgSource = nullptr;

    // The clip "Sound/" + name as the looping music. It is remembered, so switching the
    // music on later starts it; while the music is off nothing plays.
    void PlayMusic(std::string_view name);
    // Starts or stops the remembered music to match the music switch.
    void RefreshMusic();
    // The clip "Sound/" + name once on the effect player, while sound effects are on.
    void PlaySound(std::string_view name);

protected:
    void Start() override;
    // Copies start without players of their own.
    void OnCloned(const host::CloneContext &) override;

private:
    std::string m_musicName;
    bool m_musicStarted = false;
};
