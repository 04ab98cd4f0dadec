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
    soundSource = nullptr;
    bgSource = nullptr;
}

void SoundMgr::PlayMusic(std::string_view name) {
    if (!bgSource || !SettingsMgr::Instance().OpenMusic()) {
        return;
    }
    if (auto clip = LocalAssetMgr::Instance().Load_Music(name)) {
        bgSource->clip = clip;
        bgSource->Play();
    }
}

void SoundMgr::PlaySound(std::string_view name) {
    if (!soundSource || !SettingsMgr::Instance().OpenMusic()) {
        return;
    }
    if (auto clip = LocalAssetMgr::Instance().Load_Music(name)) {
        soundSource->PlayOneShot(clip);
    }
}
