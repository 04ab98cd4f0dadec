#include "host/gl/GlRenderAssets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "host/AssetRoot.h"
#include "host/Log.h"
#include "host/gl/PngFile.h"

namespace host::gl {

namespace {

struct LoadedImage {
    std::string path;
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    std::string file;
    std::string error; // why the file did not load (set off the main thread, logged on it)
    bool loaded = false;
};

bool LoadPng(const std::string &file, LoadedImage &out) {
    SDL_Surface *loaded = IMG_Load(file.c_str());
    if (!loaded) {
        out.error = "sprite does not load: " + file + ": " + IMG_GetError();
        return false;
    }
    if (!TakeSurfaceRgba(loaded, out.width, out.height, out.rgba)) {
        return false;
    }
    // Premultiplied, so filtering never pulls the colour of transparent pixels into edges.
    for (size_t i = 0; i < out.rgba.size(); i += 4) {
        unsigned a = out.rgba[i + 3];
        for (size_t c = 0; c < 3; ++c) {
            out.rgba[i + c] = static_cast<unsigned char>((out.rgba[i + c] * a + 127) / 255);
        }
    }
    return true;
}

// Decodes every image's file on a few worker threads: inflating the PNGs is most
// of the sprites' start-up cost and the files are independent. Nothing but the
// decoding runs off the main thread; failures are logged afterwards, in file order.
void DecodeAll(std::vector<LoadedImage> &images) {
    IMG_Init(IMG_INIT_PNG); // once, here, rather than racing on first use in the workers
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < images.size(); i = next++) {
            images[i].loaded = LoadPng(images[i].file, images[i]);
        }
    };
    size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    threads = std::min(threads, (images.size() + 7) / 8); // a handful of files each at least
    std::vector<std::thread> workers;
    for (size_t t = 1; t < threads; ++t) {
        workers.emplace_back(work);
    }
    work();
    for (std::thread &w : workers) {
        w.join();
    }
    for (const LoadedImage &image : images) {
        if (!image.error.empty()) {
            Log::Warning(image.error);
        }
    }
    std::erase_if(images, [](const LoadedImage &image) { return !image.loaded; });
}

glm::vec4 SlotUv(const AtlasSlot &slot, int w, int h, int pageSize) {
    float s = static_cast<float>(pageSize);
    // Rows were copied top-down, so the image's bottom is at the larger v.
    return {slot.position.x / s, (slot.position.y + h) / s, (slot.position.x + w) / s, slot.position.y / s};
}

} // namespace

// Sprites are drawn smaller than they are, so their pages are mipmapped and spaced
// for three levels; glyphs are rasterised at the size they are drawn.
GlRenderAssets::GlRenderAssets() : m_sprites(2048, 8), m_glyphs(1024, 2) {}

void GlRenderAssets::LoadSprites() {
    m_spritesLoaded = true;
    namespace fs = std::filesystem;
    const std::string &root = AssetRoot();
    std::error_code ec;
    fs::path atlasDir = fs::path(root) / "Atlas";
    if (root.empty() || !fs::is_directory(atlasDir, ec)) {
        Log::Warning("no sprite atlases under " + atlasDir.string());
        return;
    }
    std::vector<LoadedImage> images;
    for (const auto &entry : fs::recursive_directory_iterator(atlasDir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") {
            continue;
        }
        LoadedImage image;
        // Lexical, so an Atlas folder that is a link still gives game paths.
        fs::path rel = entry.path().lexically_relative(root);
        image.path = rel.replace_extension().generic_string();
        image.file = entry.path().string();
        images.push_back(std::move(image));
    }
    DecodeAll(images);
    // Tallest first packs shelves tightly.
    std::sort(images.begin(), images.end(), [](const LoadedImage &a, const LoadedImage &b) {
        return a.height != b.height ? a.height > b.height : a.path < b.path;
    });
    m_sprites.BeginBatch();
    for (const LoadedImage &image : images) {
        AtlasSlot slot = m_sprites.Add(image.width, image.height, image.rgba.data());
        if (slot.page < 0) {
            Log::Warning("sprite too big for an atlas page: " + image.path);
            continue;
        }
        m_spriteFrames[image.path] = {slot.page,
                                      SlotUv(slot, image.width, image.height, m_sprites.PageSize()),
                                      {image.width, image.height}};
    }
    m_sprites.EndBatch(true);
    Log::Info("sprites packed: " + std::to_string(m_spriteFrames.size()) + " on " +
              std::to_string(m_sprites.PageCount()) + " pages");
}

const SpriteFrame *GlRenderAssets::FindSprite(std::string_view path) {
    if (!m_spritesLoaded) {
        LoadSprites();
    }
    auto it = m_spriteFrames.find(path);
    if (it == m_spriteFrames.end()) {
        if (m_missing.insert(std::string(path)).second) {
            Log::Warning("sprite missing: " + std::string(path));
        }
        return nullptr;
    }
    return &it->second;
}

void GlRenderAssets::BeginFrame() {
    // Many sizes (a zooming camera over world labels) keep adding glyphs; past a few
    // pages start over and let this frame rasterise what it shows.
    if (m_glyphs.PageCount() > m_maxGlyphPages) {
        m_glyphs.Clear();
        m_glyphFrames.clear();
        ++m_glyphGeneration;
        Log::Info("glyph atlas started over");
    }
}

const GlyphFrame *GlRenderAssets::FindGlyph(char32_t c, int pixelSize, bool bold, int outline) {
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto key = std::make_tuple(c, pixelSize, bold, outline);
    auto it = m_glyphFrames.find(key);
    if (it != m_glyphFrames.end()) {
        return it->second.get();
    }
    std::unique_ptr<GlyphFrame> frame;
    GlyphBitmap bitmap;
    if (m_font.Render(c, pixelSize, bold, outline, bitmap)) {
        AtlasSlot slot = m_glyphs.Add(bitmap.width, bitmap.height, bitmap.rgba.data());
        if (slot.page >= 0) {
            frame = std::make_unique<GlyphFrame>();
            frame->page = slot.page;
            frame->uv = SlotUv(slot, bitmap.width, bitmap.height, m_glyphs.PageSize());
            frame->size = {bitmap.width, bitmap.height};
            frame->offset = {bitmap.left, bitmap.bottom};
        }
    }
    return m_glyphFrames.emplace(key, std::move(frame)).first->second.get();
}

} // namespace host::gl
