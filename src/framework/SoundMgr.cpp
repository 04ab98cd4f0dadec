/*
 * Plays one looping music track and one-shot effects through two child audio players, each gated
 * by its own switch. PlayMusic records the wanted track and RefreshMusic alone decides whether it
 * starts or stops.
 */
#include "framework/SoundMgr.h"

#include "framework/LocalAssetMgr.h"
#include "framework/SettingsMgr.h"
#include "host/scene/AudioSource.h"

void SoundMgr::Start() {
    if (bgSource && soundSource) {
        return;
    }
    host::GameObject *self = GetGameObject();
    bgSource = self->CreateChild("musicBg")->AddComponent<host::AudioSource>(true);
    bgSource->loop = true;
    soundSource = self->CreateChild("soundGo")->AddComponent<host::AudioSource>(false);
}

void SoundMgr::OnCloned(const host::CloneContext &) {
    // Start returns early when both players are set, so they must be null for a copy to make its
    // own.
    soundSource = nullptr;
    bgSource = nullptr;
    m_musicName.clear();
    m_musicStarted = false;
}

void SoundMgr::PlayMusic(std::string_view name) {
    // Asking for the track already playing does not restart it.
    if (name != m_musicName) {
        m_musicName = name;
        m_musicStarted = false;
    }
    RefreshMusic();
}

void SoundMgr::RefreshMusic() {
    if (!bgSource) {
        return;
    }
    if (!SettingsMgr::Instance().OpenMusic()) {
        bgSource->Stop();
        // Lets a later refresh start the track again once the switch is on.
        m_musicStarted = false;
        return;
    }
    if (m_musicStarted || m_musicName.empty()) {
        return;
    }
    // A clip that fails to load leaves the flag false, so the next refresh tries again.
    if (auto clip = LocalAssetMgr::Instance().Load_Music(m_musicName)) {
        bgSource->clip = clip;
        bgSource->Play();
        m_musicStarted = true;
    }
}

void SoundMgr::PlaySound(std::string_view name) {
    if (!soundSource || !SettingsMgr::Instance().OpenSound()) {
        return;
    }
    if (auto clip = LocalAssetMgr::Instance().Load_Music(name)) {
        soundSource->PlayOneShot(clip);
    }
}
