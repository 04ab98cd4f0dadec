#pragma once
// Loads the game's resources by their game paths ("refdata/RefFloor",
// "ui/Win_OfflineWindow", "Prefab/Floor/Floor_1", "Atlas/UI/coin_02a",
// "Sound/bgm") from the assets folder (host::AssetRoot), adding the file
// extension of the kind (.txt, .json, .png, .ogg/.wav/.mp3). Results are
// cached per path; ReleaseUnused drops the entries nothing else holds.
//
// A path that would leave the assets folder (a ".." segment, an absolute path,
// a backslash, an empty path) is refused with an error log. A missing resource
// returns null without a log: the caller's message names it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/ResourceTypes.h"

namespace host {

class GameObject;

class Resources {
public:
    static Resources &Get();

    // Loading (cached)
    std::shared_ptr<const TextAsset> LoadText(std::string_view path);
    // A template tree (detached; instantiate copies of it). Embedded templates
    // load through the same cache.
    std::shared_ptr<const GameObject> LoadTemplate(std::string_view path);
    std::shared_ptr<const Sprite> LoadSprite(std::string_view path);
    std::shared_ptr<const SoundClip> LoadSound(std::string_view path);

    // Drops the cache entries only the cache holds; returns how many.
    int ReleaseUnused();
    // Drops every entry (holders keep theirs).
    void Clear();
    int CachedCount() const { return static_cast<int>(m_cache.size()); }

    // The path guard: true for a relative path that stays inside the assets folder.
    static bool IsSafePath(std::string_view path);
    // The absolute file for a game path and one of the extensions ("" = as given); empty when none exists.
    std::string ResolveFile(std::string_view path, const std::vector<std::string_view> &extensions);

private:
    bool Guard(std::string_view path);
    void CheckRoot();
    std::shared_ptr<const void> Cached(char kind, std::string_view path) const;
    void Store(char kind, std::string_view path, std::shared_ptr<const void> value);

    std::map<std::string, std::shared_ptr<const void>, std::less<>> m_cache; // key: kind + ':' + path
    std::vector<std::string> m_loading; // templates being built (to catch embedding cycles)
    std::string m_root;
};

} // namespace host
