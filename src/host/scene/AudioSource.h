#pragma once
// An audio player on a scene object: a clip, loop, volume and mute settings,
// played through the host's AudioDevice. A music source plays the single
// music track; an effect source plays its clip (or a one-shot) over it. The
// device has one volume per kind, so a source sets it as it plays.
#include <memory>

#include "host/ResourceTypes.h"
#include "host/scene/Component.h"

namespace host {

class AudioSource : public ComponentOf<AudioSource> {
public:
    explicit AudioSource(bool music = false) : m_music(music) {}
    const char *TypeName() const override { return "AudioSource"; }

    // Settings
    std::shared_ptr<const SoundClip> clip;
    bool loop = false;
    bool IsMusic() const { return m_music; }
    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    bool Mute() const { return m_mute; }
    void SetMute(bool mute);

    // Playing (nothing while muted or without a clip)
    void Play();
    void PlayOneShot(const std::shared_ptr<const SoundClip> &oneShot);
    void Stop();
    // A music source is playing from Play until Stop (or the track ends); effects are fire and forget.
    bool IsPlaying() const;

protected:
    void OnDisable() override { Stop(); }

private:
    void ApplyVolume();
    bool m_music;
    float m_volume = 1.0f;
    bool m_mute = false;
    bool m_playing = false;
};

} // namespace host
