/*
 * Passes a source's clip and volume on to the one shared AudioDevice. Sources of a kind share a
 * device volume, so it is set again before each sound starts, and the last source to set it wins.
 */
#include "host/scene/AudioSource.h"

#include <algorithm>

#include "host/AudioDevice.h"
#include "host/Services.h"

namespace host {

namespace {
AudioDevice &Device() { return Services::Get().Audio(); }
} // namespace

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    float v = m_mute ? 0.0f : m_volume;
    if (m_music) {
        Device().SetMusicVolume(v);
    } else {
        Device().SetEffectVolume(v);
    }
}

void AudioSource::Play() {
    if (!clip) {
        return;
    }
    // Muted music still starts, at volume 0, so unmuting brings it in midway; a muted effect is
    // dropped.
    if (m_music) {
        ApplyVolume();
        m_playing = Device().PlayMusic(clip->file, loop);
    } else if (!m_mute) {
        ApplyVolume();
        Device().PlayEffect(clip->file);
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<const SoundClip> &oneShot) {
    if (oneShot && !m_mute) {
        ApplyVolume();
        Device().PlayEffect(oneShot->file);
    }
}

void AudioSource::Stop() {
    if (m_music && m_playing) {
        Device().StopMusic();
    }
    m_playing = false;
}

bool AudioSource::IsPlaying() const { return m_music && m_playing && Device().MusicPlaying(); }

} // namespace host
