#pragma once
// GlRenderAssets: the renderer's art. The sprites (every PNG under
// assets/Atlas/<atlas>/) come packed from the build's sprites.pack, read in
// the background (SpritePackRead, from the game's start or from construction)
// and uploaded one page at a time the first time sprites are asked for
// (packed then, the same way, when the pack is missing or stale); glyphs are
// rasterised by SDL_ttf on first use and packed onto glyph pages, the number
// glyphs of a size all at once when the size is first asked for (a counter
// that changes then finds its digits, with no rasterising or allocation in the
// frame that shows them). Glyphs asked for ahead (PrepareGlyphs: the sizes a
// shrinking counter can take) are rasterised by a GlyphBaker on its thread and
// packed at the start of a later frame, all at once when the baker is done
// (each frame that changes a page sends all of it). The glyph places live
// in a block of memory kept for them, so adding one allocates nothing.
// Needs a current context.
#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "host/gl/GlAtlasPages.h"
#include "host/gl/GlLoader.h"
#include "host/gl/GlyphBaker.h"
#include "host/gl/SpritePackRead.h"
#include "host/gl/TtfFont.h"
#include "host/render/RenderAssets.h"
#include "host/render/SpritePack.h"

namespace host::gl {

class GlRenderAssets final : public RenderAssets {
public:
    // Glyph pages: their size and the pixels between glyphs.
    static constexpr int GLYPH_PAGE = 1024, GLYPH_PADDING = 2;

    // Takes the pack read already under way, or starts one (nullptr).
    explicit GlRenderAssets(std::unique_ptr<SpritePackRead> packRead = nullptr);
    ~GlRenderAssets() override;

    const SpriteFrame *FindSprite(std::string_view path) override;
    float Advance(char32_t c, bool bold) override { return m_font.Advance(c, bold); }
    float Ascent() override { return m_font.Ascent(); }
    const GlyphFrame *FindGlyph(char32_t c, int pixelSize, bool bold, int outline) override;
    void PrepareGlyphs(std::u32string_view chars, int pixelSize, bool bold, int outline) override;
    void BeginFrame() override;
    uint32_t GlyphGeneration() const override { return m_glyphGeneration; }
    int GlyphPageCount() const { return m_glyphs.PageCount(); }
    // Glyph pages kept before the atlas starts over (tests lower it).
    void SetMaxGlyphPages(int pages) { m_maxGlyphPages = pages; }
    // True while glyphs asked for ahead are being rasterised or wait to be packed.
    bool GlyphsPreparing() const { return m_bakedNext < m_baked.size() || m_baker.Busy(); }
    // Glyphs rasterised in frames (on first use), not ahead.
    long GlyphsRasterisedInFrames() const { return m_rasterisedInFrames; }

    unsigned SpriteTexture(int page) const { return m_sprites.Texture(page); }
    unsigned GlyphTexture(int page) const { return m_glyphs.Texture(page); }
    // Sends the glyphs added since the last call to the pages' textures: once a frame, after its
    // plan is made and before it draws.
    void UploadGlyphs() { m_glyphs.Upload(); }
    int SpriteCount() const { return static_cast<int>(m_spriteFrames.size()); }
    // Starts uploading the sprite pages on `loader`'s own context and thread (the first FindSprite
    // waits for them), the renderer's `context` current on `window`. False when the loader cannot
    // start: they load on first use then.
    bool LoadSpritesAside(GlLoader &loader, SDL_Window *window, void *context);
    int SpritePageCount() const { return m_sprites.PageCount(); }
    // Called on the renderer's thread before the first sprite upload there (the only GL call a
    // frame's plan can make: the renderer's context may be busy on another thread until then).
    void SetBeforeGl(std::function<void()> claim) { m_beforeGl = std::move(claim); }

private:
    void LoadSprites();
    void Upload(const SpritePack &pack);
    const GlyphFrame *Rasterise(char32_t c, int pixelSize, bool bold, int outline);
    // Packs a rasterised glyph (none when `bitmap` is null) and keeps its place.
    const GlyphFrame *Keep(char32_t c, int pixelSize, bool bold, int outline, const GlyphBitmap *bitmap);
    void PackBaked(); // some of the glyphs the baker has finished

    GlAtlasPages m_sprites;
    GlAtlasPages m_glyphs;
    TtfFont m_font;
    bool m_spritesLoaded = false;
    uint32_t m_glyphGeneration = 0;
    int m_maxGlyphPages = 6;
    std::map<std::string, SpriteFrame, std::less<>> m_spriteFrames;
    std::set<std::string, std::less<>> m_missing; // warned once each
    // Glyph places (page -1: blank or not in the font) and the sizes whose number glyphs are
    // rasterised or asked for, in a block kept for them (given back when the atlas starts over).
    std::unique_ptr<std::byte[]> m_glyphBlock;
    std::pmr::monotonic_buffer_resource m_glyphMemory;
    std::pmr::map<std::tuple<char32_t, int, bool, int>, GlyphFrame> m_glyphFrames{&m_glyphMemory};
    std::pmr::set<std::tuple<int, bool, int>> m_glyphSizes{&m_glyphMemory};
    std::pmr::set<std::tuple<int, bool, int>> m_preparedSizes{&m_glyphMemory}; // asked for ahead
    GlyphBitmap m_bitmap; // the last rasterised glyph, kept for the next
    long m_rasterisedInFrames = 0;
    GlyphBaker m_baker;
    std::vector<GlyphBaker::Glyph> m_baked; // taken from the baker, packed from m_bakedNext on
    size_t m_bakedNext = 0;
    int m_bakeWaited = 0;                       // frames the baker has been working since the last take
    std::unique_ptr<SpritePackRead> m_packRead; // the build's pack, being read
    // While the pages upload beside (LoadSpritesAside): the loader, and what its work found.
    GlLoader *m_loader = nullptr;
    SpritePackRead::Result m_asideRead;
    bool m_asideUploaded = false;
    std::function<void()> m_beforeGl;
};

} // namespace host::gl
