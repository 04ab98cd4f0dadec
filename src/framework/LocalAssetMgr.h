#pragma once
// Turns the game's short resource names into resource paths and loads them:
// tables, window templates, model and widget templates, sprites and sounds.
// Every load returns null when the resource is missing, after an error naming
// the path; Load_RefData calls its callback in every case.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/Singleton.h"
#include "host/ResourceTypes.h"

namespace host {
class GameObject;
}

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
public:
    static constexpr std::string_view basic_ui = "ui/";
    static constexpr std::string_view basic_refdata = "refdata/";
    static constexpr std::string_view basic_music = "Sound/";

    // Lifecycle (nothing to do)
    void Init() {}
    void Clear() {}

    // Loads
    // "refdata/" + name; the callback gets the text asset at once, or null when missing.
    void Load_RefData(std::string_view name, const std::function<void(const host::TextAsset *)> &callback);
    // "ui/Win_" + name: a window template.
    std::shared_ptr<const host::GameObject> Load_UI(std::string_view name);
    // "Prefab/" + name: a scene-model template.
    std::shared_ptr<const host::GameObject> Load_Prefab(std::string_view name);
    // "ui/Prefab/" + name: a widget template.
    std::shared_ptr<const host::GameObject> Load_UIPrefab(std::string_view name);
    // "Atlas/{pack}/{name}": a sprite.
    std::shared_ptr<const host::Sprite> Load_UISprite(std::string_view pack, std::string_view name);
    // "Sound/" + name: a sound clip.
    std::shared_ptr<const host::SoundClip> Load_Music(std::string_view name);
};
