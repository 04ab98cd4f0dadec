#pragma once
// Owns the game's two audio players, made when the component first runs: the
// child "musicBg" with the looping music player (bgSource) and the child
// "soundGo" with the effect player (soundSource). Start-up attaches it to the
// start-up object; nothing in the game plays through it yet.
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

    // Conveniences: the clip "Sound/" + name on a player, only while music is switched on.
    void PlayMusic(std::string_view name);
    void PlaySound(std::string_view name);

protected:
    void Start() override;
    // Copies start without players of their own.
    void OnCloned(const host::CloneContext &) override;
};
