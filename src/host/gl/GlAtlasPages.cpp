#include "host/gl/GlAtlasPages.h"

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
    while (static_cast<int>(m_textures.size()) <= slot.page) {
        GLuint tex = 0;
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        // A cleared page, so the gaps between images stay transparent.
        std::vector<unsigned char> clear(static_cast<size_t>(PageSize()) * PageSize() * 4, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, PageSize(), PageSize(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     clear.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        m_textures.push_back(tex);
    }
    glBindTexture(GL_TEXTURE_2D, m_textures[slot.page]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot.position.x, slot.position.y, width, height, GL_RGBA,
                    GL_UNSIGNED_BYTE, rgba);
    return slot;
}

void GlAtlasPages::GenerateMipmaps() {
    for (GLuint tex : m_textures) {
        glBindTexture(GL_TEXTURE_2D, tex);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    }
}

unsigned GlAtlasPages::Texture(int page) const {
    return page >= 0 && page < static_cast<int>(m_textures.size()) ? m_textures[page] : 0;
}

} // namespace host::gl
