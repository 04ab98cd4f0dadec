#include "host/gl/GlAtlasPages.h"

#include <algorithm>
#include <cstring>
#include <epoxy/gl.h>
#include <vector>

namespace host::gl {

GlAtlasPages::~GlAtlasPages() { Clear(); }

void GlAtlasPages::Clear() {
    if (!m_textures.empty()) {
        glDeleteTextures(static_cast<GLsizei>(m_textures.size()), m_textures.data());
    }
    m_textures.clear();
    m_texels.clear();
    m_changed.clear();
    m_packer = AtlasPacker(m_packer.PageSize(), m_packer.Padding());
}

AtlasSlot GlAtlasPages::Add(int width, int height, const unsigned char *rgba) {
    AtlasSlot slot = m_packer.Add(width, height);
    if (slot.page < 0) {
        return slot;
    }
    const int size = PageSize();
    while (static_cast<int>(m_textures.size()) <= slot.page) {
        // Cleared texels, so the gaps between images stay transparent.
        m_texels.emplace_back(static_cast<size_t>(size) * size * 4, 0);
        m_changed.push_back(false);
        m_textures.push_back(0);
    }
    std::vector<unsigned char> &texels = m_texels[slot.page];
    for (int y = 0; y < height; ++y) {
        std::memcpy(texels.data() + (static_cast<size_t>(slot.position.y + y) * size + slot.position.x) * 4,
                    rgba + static_cast<size_t>(y) * width * 4, static_cast<size_t>(width) * 4);
    }
    m_changed[slot.page] = true; // a new page too: no GL here (frame plans are made beside the GL thread)
    return slot;
}

void GlAtlasPages::Upload() {
    for (size_t page = 0; page < m_changed.size(); ++page) {
        if (!m_changed[page]) {
            continue;
        }
        m_changed[page] = false;
        // A new texture with the whole page, not new texels in the old one: a texture changed
        // while earlier frames still read it waits for them (8-80 ms on llvmpipe, whose frames
        // are drawn behind the main thread); a new one waits for nothing, and the old one goes
        // once those frames are done with it.
        GLuint old = m_textures[page];
        m_textures[page] = MakeTexture(m_texels[page].data());
        glDeleteTextures(1, &old);
    }
}

namespace {

// A new bound texture sampled bilinear at its edges' texels.
GLuint NewTexture() {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

} // namespace

// Two levels, sampled mipmapped but never past level 0 (the level of detail held under half a
// level): so a packed page is the same kind of texture, sampled the same way, as a mipmapped sprite
// page, and the software renderer compiles one shader state for both runs instead of two (25-35 ms
// each with no shader cache). What is read is level 0's bilinear texels, as with one level; level 1
// is never read, nor filled.
GLuint GlAtlasPages::MakeTexture(const unsigned char *texels) const {
    GLuint tex = NewTexture();
    glTexStorage2D(GL_TEXTURE_2D, 2, GL_RGBA8, PageSize(), PageSize());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_LOD, 0.25f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, PageSize(), PageSize(), GL_RGBA, GL_UNSIGNED_BYTE, texels);
    return tex;
}

namespace {

int NextPowerOfTwo(int n) {
    int p = 1;
    while (p < n) {
        p *= 2;
    }
    return p;
}

} // namespace

glm::ivec2 GlAtlasPages::AddPage(int width, int height,
                                 const std::vector<std::vector<unsigned char>> &levels) {
    GLuint tex = NewTexture();
    auto count = static_cast<GLsizei>(std::max<size_t>(levels.size(), 1));
    const glm::ivec2 size{NextPowerOfTwo(width), NextPowerOfTwo(height)};
    glTexStorage2D(GL_TEXTURE_2D, count, GL_RGBA8, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, count - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, count > 1 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    // No change in what is read (the level of detail stops at the last level anyway), but a clamp
    // set makes these pages sampled the same way as the packed pages (see MakeTexture).
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_LOD, static_cast<float>(count - 1));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int w = width, h = height;
    for (size_t level = 0; level < levels.size(); ++level) {
        glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                        levels[level].data());
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    m_textures.push_back(tex);
    m_texels.emplace_back();
    m_changed.push_back(false);
    return size;
}

unsigned GlAtlasPages::Texture(int page) const {
    return page >= 0 && page < static_cast<int>(m_textures.size()) ? m_textures[page] : 0;
}

} // namespace host::gl
