#pragma once
// GlAtlasPages: RGBA texture pages filled by an AtlasPacker, images copied in
// as they are added (glyphs), or whole pages made elsewhere (the packed
// sprites). Images added to a page are copied into its texels, kept on the CPU,
// and reach the GPU with Upload as a new texture for the whole page: changing a
// texture that frames still being drawn read waits for them (on llvmpipe, whose
// frames are drawn behind the main thread, 8-80 ms), and a texture update per
// glyph cost 10-60 us each. A new page gets its texture at the next Upload
// too, so Add makes no GL call. Upload and AddPage need a current context.
#include <glm/glm.hpp>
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
    // It is in the page's texture after the next Upload (which makes the page a new texture).
    AtlasSlot Add(int width, int height, const unsigned char *rgba);
    // Gives each page changed since the last upload a new texture with its texels.
    void Upload();
    // Adds a page made elsewhere (the packed sprites): RGBA levels, level 0 first, uploaded once
    // each, sampled mipmapped when there is more than one. Pages added so are not packed into.
    // The texture is as big as the next powers of two (returned): the software renderer compiles
    // its shaders again for every other kind of texture, and a power-of-two one is another kind.
    // Only the page's own texels are uploaded; the rest is never sampled.
    glm::ivec2 AddPage(int width, int height, const std::vector<std::vector<unsigned char>> &levels);
    // Drops every page and placement.
    void Clear();
    // The texture of a page (0 for none).
    unsigned Texture(int page) const;
    int PageSize() const { return m_packer.PageSize(); }
    int PageCount() const { return static_cast<int>(m_textures.size()); }

private:
    unsigned MakeTexture(const unsigned char *texels) const; // a packed page's, from its texels

    AtlasPacker m_packer;
    std::vector<unsigned> m_textures;
    std::vector<std::vector<unsigned char>> m_texels; // of packed pages (empty for whole pages)
    std::vector<bool> m_changed;                      // per page, since its texture was made
};

} // namespace host::gl
