/*
 * Turns game paths into files under the assets folder and shares the loaded results through one
 * cache. Each loader takes the same steps: CheckRoot, Guard, cache lookup, ResolveFile, build,
 * Store. Failures are not stored, so a later call tries the disk again. Templates differ in that
 * building one can call LoadTemplate again for those embedded in it, with m_loading tracking the
 * chain.
 */
#include "host/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/AssetRoot.h"
#include "host/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/TemplateLoader.h"

namespace host {

namespace fs = std::filesystem;

namespace {
// The kind is part of the cache key, so one path can be held as several kinds: "ui/a" as a sprite
// is "s:ui/a", as a template "p:ui/a".
constexpr char TEXT = 't';
constexpr char TEMPLATE = 'p';
constexpr char SPRITE = 's';
constexpr char SOUND = 'a';

std::string Key(char kind, std::string_view path) {
    std::string key(1, kind);
    key += ':';
    key += path;
    return key;
}

bool ReadFile(const std::string &file, std::string &out) {
    // Binary mode keeps the bytes as they are, line endings included.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Width and height from a PNG's IHDR chunk; zero when the file is no PNG.
void ReadPngSize(const std::string &file, int &width, int &height) {
    unsigned char h[24] = {};
    std::ifstream in(file, std::ios::binary);
    // A file shorter than 24 bytes fails the read, and the caller's sizes stay as they were.
    if (!in.read(reinterpret_cast<char *>(h), sizeof h) || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') {
        return;
    }
    // PNG stores numbers with the high byte first: 00 00 02 1C gives 2 * 256 + 28 = 540. Width
    // starts at byte 16 and height at byte 20.
    auto be32 = [&](int at) {
        return static_cast<int>((unsigned(h[at]) << 24) | (unsigned(h[at + 1]) << 16) |
                                (unsigned(h[at + 2]) << 8) | unsigned(h[at + 3]));
    };
    width = be32(16);
    height = be32(20);
}

std::string LastSegment(std::string_view path) {
    // "Atlas/UI/coin_02a" gives "coin_02a"; a path without a slash is returned whole.
    size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
} // namespace

Resources &Resources::Get() {
    static Resources *resources = new Resources(); // lives as long as the process
    return *resources;
}

bool Resources::IsSafePath(std::string_view path) {
    // The colon test refuses drive paths such as "C:/a".
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos || (path.size() > 1 && path[1] == ':')) {
        return false;
    }
    size_t pos = 0;
    // Walks the segments between slashes. After the last one pos is size + 1, which ends the loop;
    // pos equal to size is an empty segment after a trailing slash.
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        // Only a whole segment counts: "a/../b" is refused, "a..b/c" passes.
        if (path.substr(pos, end - pos) == "..") {
            return false;
        }
        pos = end + 1;
    }
    return true;
}

bool Resources::Guard(std::string_view path) {
    if (IsSafePath(path)) {
        return true;
    }
    Log::Error("Resources: refused \"" + std::string(path) + "\": not a path inside the assets folder");
    return false;
}

void Resources::CheckRoot() {
    // Tests and the app may point the assets folder elsewhere: a cache of the old one is stale.
    if (m_root != AssetRoot()) {
        // Loaders call this before they look in the cache, or a hit could come from the old
        // folder. Callers that still hold old assets keep them.
        m_cache.clear();
        m_root = AssetRoot();
    }
}

std::string Resources::ResolveFile(std::string_view path, const std::vector<std::string_view> &extensions) {
    CheckRoot();
    // With an empty root the joined path would start at "/", outside any assets folder. A refused
    // path gives an empty result here without a log; Guard does the logging for the loaders.
    if (m_root.empty() || !IsSafePath(path)) {
        return {};
    }
    std::string base = m_root + "/" + std::string(path);
    std::error_code ec;
    // The first extension that exists wins, so the order of the list is the priority: LoadText
    // takes "a.txt" even when "a.json" is there too.
    for (std::string_view ext : extensions) {
        std::string file = base + std::string(ext);
        // With the error code, a file system error counts as no file instead of throwing.
        if (fs::is_regular_file(file, ec)) {
            return file;
        }
    }
    return {};
}

std::shared_ptr<const void> Resources::Cached(char kind, std::string_view path) const {
    auto it = m_cache.find(Key(kind, path));
    // The type is erased here. Callers cast back to the type stored under the same kind, so a kind
    // must keep to one type.
    return it == m_cache.end() ? nullptr : it->second;
}

void Resources::Store(char kind, std::string_view path, std::shared_ptr<const void> value) {
    m_cache[Key(kind, path)] = std::move(value);
}

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view path) {
    CheckRoot();
    if (!Guard(path)) {
        return nullptr;
    }
    if (auto hit = Cached(TEXT, path)) {
        return std::static_pointer_cast<const TextAsset>(hit);
    }
    // The empty extension comes last, for paths that already carry their own.
    std::string file = ResolveFile(path, {".txt", ".tsv", ".json", ""});
    auto asset = std::make_shared<TextAsset>();
    if (file.empty() || !ReadFile(file, asset->text)) {
        return nullptr;
    }
    // Editors on some machines save a byte-order mark; it is no part of the text.
    if (asset->text.rfind("\xEF\xBB\xBF", 0) == 0) {
        asset->text.erase(0, 3);
    }
    asset->name = LastSegment(path);
    Store(TEXT, path, asset);
    return asset;
}

std::shared_ptr<const GameObject> Resources::LoadTemplate(std::string_view path) {
    CheckRoot();
    if (!Guard(path)) {
        return nullptr;
    }
    if (auto hit = Cached(TEMPLATE, path)) {
        return std::static_pointer_cast<const GameObject>(hit);
    }
    std::string key(path);
    // A template enters the cache only once built, so the cache cannot reveal a cycle. If A embeds
    // B and B embeds A, m_loading holds A and B when A is asked for again, and that inner load
    // gives null.
    if (std::find(m_loading.begin(), m_loading.end(), key) != m_loading.end()) {
        Log::Error("Resources: template \"" + key + "\" embeds itself");
        return nullptr;
    }
    std::string file = ResolveFile(path, {".json"});
    std::string text;
    if (file.empty() || !ReadFile(file, text)) {
        return nullptr;
    }
    m_loading.push_back(key);
    // Embedded templates come back through LoadTemplate, so each is built and cached before the
    // tree around it. The push and pop around this call keep m_loading equal to the current chain;
    // a path left in it would be refused as a cycle on its next build.
    std::unique_ptr<GameObject> tree = TemplateLoader::Build(
        text, key + ".json", [this](std::string_view embedded) { return LoadTemplate(embedded); });
    m_loading.pop_back();
    if (!tree) {
        return nullptr;
    }
    std::shared_ptr<const GameObject> shared(std::move(tree));
    Store(TEMPLATE, path, shared);
    return shared;
}

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path) {
    CheckRoot();
    if (!Guard(path)) {
        return nullptr;
    }
    if (auto hit = Cached(SPRITE, path)) {
        return std::static_pointer_cast<const Sprite>(hit);
    }
    std::string file = ResolveFile(path, {".png"});
    if (file.empty()) {
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = LastSegment(path);
    sprite->path = std::string(path);
    sprite->file = file;
    // The size is optional: if the header cannot be read, the sprite is still cached and returned,
    // as 0 by 0.
    ReadPngSize(file, sprite->width, sprite->height);
    Store(SPRITE, path, sprite);
    return sprite;
}

std::shared_ptr<const SoundClip> Resources::LoadSound(std::string_view path) {
    CheckRoot();
    if (!Guard(path)) {
        return nullptr;
    }
    if (auto hit = Cached(SOUND, path)) {
        return std::static_pointer_cast<const SoundClip>(hit);
    }
    // With several formats present, ".ogg" is taken first.
    std::string file = ResolveFile(path, {".ogg", ".wav", ".mp3", ".flac", ""});
    if (file.empty()) {
        return nullptr;
    }
    auto clip = std::make_shared<SoundClip>();
    clip->name = LastSegment(path);
    clip->path = std::string(path);
    clip->file = file;
    Store(SOUND, path, clip);
    return clip;
}

int Resources::ReleaseUnused() {
    int released = 0;
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        // A count of one is the cache's own reference. Erasing gives the next iterator, so only
        // the other branch steps forward.
        if (it->second.use_count() == 1) {
            it = m_cache.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

// The root stays, so the next load refills from the same folder unless AssetRoot has changed.
void Resources::Clear() { m_cache.clear(); }

} // namespace host
