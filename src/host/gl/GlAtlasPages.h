#pragma once
// GlAtlasPages: RGBA texture pages filled by an AtlasPacker; images are
// copied in as they are added. Needs a current context.
#include <vector>

#include "host/render/AtlasPacker.h"

namespace host::gl {

class GlAtlasPages {
public:
    // `padding` pixels between images; mipmapped pages (see GenerateMipmaps) want more.
    GlAtlasPages(int pageSize, int padding) : m_packer(pageSize, padding) {}
    ~GlAtlasPages();
    GlAtlasPages(const GlAtlasPages &) = delete;
    GlAtlasPages &operator=(const GlAtlasPages &) = delete;

    // Copies a tightly packed RGBA image (rows top-down) onto a page; page -1 when it cannot fit.
    AtlasSlot Add(int width, int height, const unsigned char *rgba);
    // Builds the smaller levels of every page (after the last Add) and samples them when drawn small.
    void GenerateMipmaps();
    // Many images at once (the sprites at start-up): between BeginBatch and EndBatch,
    // pages made by Add are assembled in memory; EndBatch uploads each once, with its
    // mip levels built on the CPU when asked (the software renderer's own mipmapping
    // costs ~40 ms a page, and ~80 ms more to compile its blit the first time).
    void BeginBatch();
    void EndBatch(bool mipmaps);
    // Drops every page and placement.
    void Clear();
    // The texture of a page (0 for none).
    unsigned Texture(int page) const;
    int PageSize() const { return m_packer.PageSize(); }
    int PageCount() const { return static_cast<int>(m_textures.size()); }

private:
    void UploadBatchPage(unsigned texture, std::vector<unsigned char> &pixels, bool mipmaps);

    AtlasPacker m_packer;
    std::vector<unsigned> m_textures;
    bool m_batching = false;
    size_t m_firstBatchPage = 0;                          // pages from here on are in m_batchPages
    std::vector<std::vector<unsigned char>> m_batchPages; // RGBA, rows top-down
};

} // namespace host::gl
