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
    m_packer = AtlasPacker(m_packer.PageSize(), m_packer.Padding());
}

AtlasSlot GlAtlasPages::Add(int width, int height, const unsigned char *rgba) {
    AtlasSlot slot = m_packer.Add(width, height);
    if (slot.page < 0) {
        return slot;
    }
    size_t pageBytes = static_cast<size_t>(PageSize()) * PageSize() * 4;
    while (static_cast<int>(m_textures.size()) <= slot.page) {
        GLuint tex = 0;
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // A cleared page, so the gaps between images stay transparent.
        std::vector<unsigned char> clear(pageBytes, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, PageSize(), PageSize(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     clear.data());
        m_textures.push_back(tex);
    }
    glBindTexture(GL_TEXTURE_2D, m_textures[slot.page]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot.position.x, slot.position.y, width, height, GL_RGBA,
                    GL_UNSIGNED_BYTE, rgba);
    return slot;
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
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    auto count = static_cast<GLsizei>(std::max<size_t>(levels.size(), 1));
    const glm::ivec2 size{NextPowerOfTwo(width), NextPowerOfTwo(height)};
    glTexStorage2D(GL_TEXTURE_2D, count, GL_RGBA8, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, count - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, count > 1 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int w = width, h = height;
    for (size_t level = 0; level < levels.size(); ++level) {
        glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                        levels[level].data());
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    m_textures.push_back(tex);
    return size;
}

unsigned GlAtlasPages::Texture(int page) const {
    return page >= 0 && page < static_cast<int>(m_textures.size()) ? m_textures[page] : 0;
}

} // namespace host::gl
