/*
 * Builds a resource path from a fixed prefix and the caller's name, then asks the host's resource
 * service for the matching kind of asset. The loaders share one pattern: a null result is logged
 * with the full path and still handed on, so callers must test for null. No state is kept here
 * between calls.
 */
#include "framework/LocalAssetMgr.h"

#include "host/Log.h"
#include "host/Resources.h"
#include "host/scene/GameObject.h"

namespace {
std::string Join(std::string_view a, std::string_view b) {
    std::string s(a);
    s += b;
    return s;
}
} // namespace

// The callback runs before this returns, also after a failed load, so a caller waiting for its
// table is always answered.
void LocalAssetMgr::Load_RefData(std::string_view name,
                                 const std::function<void(const host::TextAsset *)> &callback) {
    std::string path = Join(basic_refdata, name);
    std::shared_ptr<const host::TextAsset> asset = host::Resources::Get().LoadText(path);
    if (!asset) {
        host::Log::Error("Failed Load_RefData from " + path);
    }
    if (callback) {
        // The raw pointer is borrowed from the local shared pointer. A callback that needs the
        // text later should copy it rather than keep the pointer.
        callback(asset.get());
    }
}

std::shared_ptr<const host::GameObject> LocalAssetMgr::Load_UI(std::string_view name) {
    // For example, the name "Shop" gives "ui/Win_Shop"; callers pass the name without the prefix.
    std::string path = Join(basic_ui, "Win_") + std::string(name);
    auto tmpl = host::Resources::Get().LoadTemplate(path);
    if (!tmpl) {
        host::Log::Error("Failed UIPrb_Local from " + path);
    }
    return tmpl;
}

std::shared_ptr<const host::GameObject> LocalAssetMgr::Load_Prefab(std::string_view name) {
    std::string path = Join("Prefab/", name);
    auto tmpl = host::Resources::Get().LoadTemplate(path);
    if (!tmpl) {
        host::Log::Error("Failed Load_Prefab from " + path);
    }
    return tmpl;
}

std::shared_ptr<const host::GameObject> LocalAssetMgr::Load_UIPrefab(std::string_view name) {
    std::string path = Join(basic_ui, "Prefab/") + std::string(name);
    auto tmpl = host::Resources::Get().LoadTemplate(path);
    if (!tmpl) {
        host::Log::Error("Failed Load_UIPrefab from " + path);
    }
    return tmpl;
}

std::shared_ptr<const host::Sprite> LocalAssetMgr::Load_UISprite(std::string_view pack,
                                                                 std::string_view name) {
    // Pack "Icons" and name "coin" give "Atlas/Icons/coin".
    std::string path = "Atlas/" + std::string(pack) + "/" + std::string(name);
    auto sprite = host::Resources::Get().LoadSprite(path);
    if (!sprite) {
        host::Log::Error("Load_UISprite: sprite = " + path + ", failed!");
    }
    return sprite;
}

std::shared_ptr<const host::SoundClip> LocalAssetMgr::Load_Music(std::string_view name) {
    std::string path = Join(basic_music, name);
    auto clip = host::Resources::Get().LoadSound(path);
    if (!clip) {
        host::Log::Error("Failed Load_Music from " + path);
    }
    return clip;
}
