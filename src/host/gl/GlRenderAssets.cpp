#include "host/gl/GlRenderAssets.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>
#include <vector>

#include "host/AssetRoot.h"
#include "host/Log.h"
#include "host/StartupPhases.h"
#include "host/gl/SpriteFiles.h"

namespace host::gl {

namespace {

// Rasterised with the first glyph of a size: what counters and amounts are written with.
constexpr std::u32string_view NUMBER_GLYPHS = U"0123456789.,:+-x%";
// Room for the places of some 20,000 glyphs (more pages than the atlas keeps); the block is
// only touched as it fills.
constexpr size_t GLYPH_BLOCK_BYTES = size_t{2} << 20;
// Every frame that adds glyphs to a page sends the whole page again (4 MB: 0.6 ms on an idle
// machine, 3-4 ms on a busy one), so baked glyphs are packed in as few frames as can be: once the
// baker has done all it was asked, or after BAKED_WAIT_FRAMES frames of it still working; at most
// BAKED_PER_FRAME a frame (packing one is a copy of its bitmap).
constexpr size_t BAKED_PER_FRAME = 1024;
constexpr int BAKED_WAIT_FRAMES = 30;

glm::vec4 SlotUv(const AtlasSlot &slot, int w, int h, int pageSize) {
    float s = static_cast<float>(pageSize);
    // Rows were copied top-down, so the image's bottom is at the larger v.
    return {slot.position.x / s, (slot.position.y + h) / s, (slot.position.x + w) / s, slot.position.y / s};
}

} // namespace

// Glyphs are rasterised at the size they are drawn (the sprites' pages come whole from a SpritePack).
// The build's pack is read on a thread of its own, so by the first frame that draws a sprite it
// is in memory; the upload stays on the GL thread.
GlRenderAssets::GlRenderAssets(std::unique_ptr<SpritePackRead> packRead)
    : m_sprites(SpritePack::MAX_PAGE, SpritePack::PADDING), m_glyphs(GLYPH_PAGE, GLYPH_PADDING),
      m_glyphBlock(new std::byte[GLYPH_BLOCK_BYTES]), m_glyphMemory(m_glyphBlock.get(), GLYPH_BLOCK_BYTES),
      m_packRead(packRead ? std::move(packRead) : std::make_unique<SpritePackRead>(AssetRoot())) {}

GlRenderAssets::~GlRenderAssets() = default;

namespace {

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The build's pack, when it was read for this asset root and made from these very files.
bool Usable(const SpritePackRead::Result &read) {
    return read.ok && read.root == AssetRoot() && !read.sources.empty() && read.pack.sources == read.sources;
}

} // namespace

bool GlRenderAssets::LoadSpritesAside(GlLoader &loader, SDL_Window *window, void *context) {
    bool started = loader.Start(window, context, [this] {
        auto start = std::chrono::steady_clock::now();
        m_asideRead = m_packRead->Take();
        m_asideUploaded = Usable(m_asideRead);
        if (m_asideUploaded) {
            Upload(m_asideRead.pack);
        }
        StartupPhases::Note("sprite upload", MsSince(start));
    });
    m_loader = started ? &loader : nullptr;
    return started;
}

void GlRenderAssets::Upload(const SpritePack &pack) {
    std::vector<glm::ivec2> textureSizes;
    for (const SpritePack::Page &page : pack.pages) {
        textureSizes.push_back(m_sprites.AddPage(page.width, page.height, page.levels));
    }
    for (const SpritePack::Sprite &s : pack.sprites) {
        glm::vec2 texture = textureSizes[static_cast<size_t>(s.page)];
        float w = texture.x, h = texture.y;
        // Rows were copied top-down, so the image's bottom is at the larger v.
        glm::ivec2 at{s.x + s.inkX, s.y + s.inkY};
        m_spriteFrames[s.path] = {s.page,
                                  {s.x / w, (s.y + s.height) / h, (s.x + s.width) / w, s.y / h},
                                  {s.width, s.height},
                                  {s.x, s.y, s.x + s.width, s.y + s.height},
                                  {at.x, at.y, at.x + s.inkWidth, at.y + s.inkHeight},
                                  static_cast<int>(pack.pages[static_cast<size_t>(s.page)].levels.size())};
    }
}

void GlRenderAssets::LoadSprites() {
    m_spritesLoaded = true;
    StartupPhases::Mark("frame 1 plan");
    auto start = std::chrono::steady_clock::now();
    const std::string &root = AssetRoot();
    SpritePackRead::Result read;
    bool uploaded = false;
    if (m_loader) { // the pages are being uploaded beside: wait for them
        m_loader->Wait();
        m_loader = nullptr;
        read = std::move(m_asideRead);
        uploaded = m_asideUploaded;
    } else {
        read = m_packRead->Take();
    }
    m_packRead.reset();
    if (read.root != root) { // the root moved since the read began (tests): list again here
        read.sources = SpriteFiles::List(root, &read.missingAtlas);
        read.ok = false;
        read.error = "sprite pack read for another asset folder";
    }
    if (!read.missingAtlas.empty()) {
        Log::Warning(read.missingAtlas);
    }
    const std::vector<SpritePack::Source> &sources = read.sources;
    if (sources.empty()) {
        return;
    }
    // The build's pack when it was made from these very files; else the same packing here.
    SpritePack &pack = read.pack;
    bool packed = !Usable(read);
    if (packed) {
        Log::Info((read.ok ? std::string("sprite pack out of date") : read.error) +
                  ": packing the sprites now");
        std::vector<std::string> tooBig;
        pack = SpritePack::Pack(SpriteFiles::Decode(root, sources), sources, &tooBig);
        for (const std::string &path : tooBig) {
            Log::Warning("sprite too big for an atlas page: " + path);
        }
    }
    if (!uploaded) {
        if (m_beforeGl) {
            m_beforeGl();
        }
        Upload(pack);
    }
    Log::Info(std::string(packed     ? "sprites packed: "
                          : uploaded ? "sprites uploaded beside: "
                                     : "sprites loaded: ") +
              std::to_string(m_spriteFrames.size()) + " on " + std::to_string(pack.pages.size()) +
              " pages, " + std::to_string(std::lround(MsSince(start))) + " ms here");
    StartupPhases::Mark("sprites");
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
        m_glyphSizes.clear();
        m_preparedSizes.clear();
        m_glyphMemory.release();
        ++m_glyphGeneration;
        Log::Info("glyph atlas started over");
    }
    PackBaked();
}

void GlRenderAssets::PrepareGlyphs(std::u32string_view chars, int pixelSize, bool bold, int outline) {
    pixelSize = std::clamp(pixelSize, 4, 256);
    if (!m_font.Ok() || !m_preparedSizes.emplace(pixelSize, bold, outline).second) {
        return;
    }
    m_glyphSizes.emplace(pixelSize, bold, outline); // its number glyphs come with the rest
    std::u32string missing;
    for (char32_t c : chars) {
        if (!m_glyphFrames.count(std::make_tuple(c, pixelSize, bold, outline))) {
            missing.push_back(c);
        }
    }
    m_baker.Request(missing, pixelSize, bold, outline);
}

void GlRenderAssets::PackBaked() {
    if (m_bakedNext >= m_baked.size()) {
        m_baked.clear(); // keeps its room for the next take
        m_bakedNext = 0;
        // Idle before the take: then what is taken is all that was asked for.
        if (!m_baker.Idle() && ++m_bakeWaited < BAKED_WAIT_FRAMES) {
            return;
        }
        m_bakeWaited = 0;
        m_baker.Take(m_baked);
    }
    size_t end = std::min(m_baked.size(), m_bakedNext + BAKED_PER_FRAME);
    for (; m_bakedNext < end; ++m_bakedNext) {
        const GlyphBaker::Glyph &g = m_baked[m_bakedNext];
        // A glyph drawn before its bake arrived is there already.
        if (!m_glyphFrames.count(std::make_tuple(g.c, g.pixelSize, g.bold, g.outline))) {
            Keep(g.c, g.pixelSize, g.bold, g.outline, g.inked ? &g.bitmap : nullptr);
        }
    }
}

const GlyphFrame *GlRenderAssets::FindGlyph(char32_t c, int pixelSize, bool bold, int outline) {
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto it = m_glyphFrames.find(std::make_tuple(c, pixelSize, bold, outline));
    if (it != m_glyphFrames.end()) {
        return it->second.page >= 0 ? &it->second : nullptr;
    }
    if (m_glyphSizes.emplace(pixelSize, bold, outline).second) {
        for (char32_t d : NUMBER_GLYPHS) {
            if (d != c && !m_glyphFrames.count(std::make_tuple(d, pixelSize, bold, outline))) {
                Rasterise(d, pixelSize, bold, outline);
            }
        }
    }
    return Rasterise(c, pixelSize, bold, outline);
}

const GlyphFrame *GlRenderAssets::Rasterise(char32_t c, int pixelSize, bool bold, int outline) {
    ++m_rasterisedInFrames;
    bool inked = m_font.Render(c, pixelSize, bold, outline, m_bitmap);
    return Keep(c, pixelSize, bold, outline, inked ? &m_bitmap : nullptr);
}

const GlyphFrame *GlRenderAssets::Keep(char32_t c, int pixelSize, bool bold, int outline,
                                       const GlyphBitmap *bitmap) {
    GlyphFrame frame;
    frame.page = -1;
    if (bitmap) {
        AtlasSlot slot = m_glyphs.Add(bitmap->width, bitmap->height, bitmap->rgba.data());
        if (slot.page >= 0) {
            frame.page = slot.page;
            frame.uv = SlotUv(slot, bitmap->width, bitmap->height, m_glyphs.PageSize());
            frame.size = {bitmap->width, bitmap->height};
            frame.offset = {bitmap->left, bitmap->bottom};
        }
    }
    GlyphFrame &kept =
        m_glyphFrames.insert_or_assign(std::make_tuple(c, pixelSize, bold, outline), frame).first->second;
    return kept.page >= 0 ? &kept : nullptr;
}

} // namespace host::gl
