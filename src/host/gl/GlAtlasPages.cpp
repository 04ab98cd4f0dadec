#include "host/gl/GlAtlasPages.h"

#include <algorithm>
#include <cstring>
#include <epoxy/gl.h>
#include <vector>

#include "host/render/MipLevels.h"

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
        if (m_batching) {
            m_batchPages.emplace_back(pageBytes, 0);
        } else {
            std::vector<unsigned char> clear(pageBytes, 0);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, PageSize(), PageSize(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         clear.data());
        }
        m_textures.push_back(tex);
    }
    if (m_batching && static_cast<size_t>(slot.page) >= m_firstBatchPage) {
        std::vector<unsigned char> &page = m_batchPages[static_cast<size_t>(slot.page) - m_firstBatchPage];
        size_t row = static_cast<size_t>(width) * 4;
        for (int y = 0; y < height; ++y) {
            std::memcpy(page.data() +
                            (static_cast<size_t>(slot.position.y + y) * PageSize() + slot.position.x) * 4,
                        rgba + y * row, row);
        }
        return slot;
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

void GlAtlasPages::BeginBatch() {
    m_batching = true;
    m_firstBatchPage = m_textures.size();
    m_batchPages.clear();
}

void GlAtlasPages::EndBatch(bool mipmaps) {
    if (!m_batching) {
        return;
    }
    m_batching = false;
    for (size_t i = 0; i < m_batchPages.size(); ++i) {
        UploadBatchPage(m_textures[m_firstBatchPage + i], m_batchPages[i], mipmaps);
    }
    m_batchPages.clear();
}

void GlAtlasPages::UploadBatchPage(unsigned texture, std::vector<unsigned char> &pixels, bool mipmaps) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int size = PageSize();
    // Every level down to 1x1, as glGenerateMipmap makes them; storage for all of them
    // first, so adding a level never reallocates the ones before it.
    int levels = 1;
    while (mipmaps && (size >> levels) > 0) {
        ++levels;
    }
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, size, size);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<unsigned char> smaller;
    for (int level = 1; level < levels; ++level) {
        HalveRgba(pixels.data(), size, size, smaller);
        size = std::max(1, size / 2);
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, smaller.data());
        pixels.swap(smaller);
    }
    if (levels > 1) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    }
}

unsigned GlAtlasPages::Texture(int page) const {
    return page >= 0 && page < static_cast<int>(m_textures.size()) ? m_textures[page] : 0;
}

} // namespace host::gl
