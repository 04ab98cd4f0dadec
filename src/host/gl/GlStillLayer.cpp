#include "host/gl/GlStillLayer.h"

#include <epoxy/gl.h>

#include "host/Log.h"
#include "host/gl/GlShaders.h"

namespace host::gl {

namespace {

GLuint MakeTexture(GLenum internal, GLenum format, GLenum type, int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width, height, 0, format, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

} // namespace

GlStillLayer::Use GlStillLayer::Plan(const StillLayer &layer, int width, int height, bool allowed, bool es) {
    m_shown = false;
    if (!allowed) {
        return Use::Models; // the picture is kept for when it is allowed again
    }
    uint64_t last = m_lastKey;
    m_lastKey = layer.key;
    if (m_failed || layer.key == 0) {
        m_pictureKey = 0;
        return Use::Models;
    }
    if (layer.key == m_pictureKey && width == m_width && height == m_height) {
        m_shown = true;
        return Use::Picture;
    }
    // A layer seen for the first time may be gone the next frame (a coin came to rest, the
    // camera moved): it is drawn as models until it has stayed for a second frame.
    if (layer.key != last || !Ensure(width, height, es)) {
        m_pictureKey = 0;
        return Use::Models;
    }
    m_pictureKey = layer.key;
    ++m_redraws;
    m_shown = true;
    return Use::Redraw;
}

bool GlStillLayer::Ensure(int width, int height, bool es) {
    if (!m_program.Id()) {
        // Built the first time a layer stays, not at start-up: most screens never need it.
        if (!m_program.Build("still", STILL_VS, STILL_FS, es)) {
            m_failed = true;
            return false;
        }
        m_program.Use();
        glUniform1i(m_program.Uniform("uColor"), 0);
        glUniform1i(m_program.Uniform("uDepth"), 1);
        glGenVertexArrays(1, &m_vao);
    }
    if (m_fbo && width == m_width && height == m_height) {
        return true;
    }
    glDeleteTextures(1, &m_color);
    glDeleteTextures(1, &m_depth);
    m_color = MakeTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, width, height);
    // Depth as the frame's own buffers keep it (24 bits beside 8 of stencil): the models' depth tests
    // decide alike, near-ties included.
    m_depth = MakeTexture(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, width, height);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!m_fbo) {
        glGenFramebuffers(1, &m_fbo);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, m_depth, 0);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) {
        Log::Warning("no frame buffer for still layers: drawing their models");
        m_failed = true;
    }
    m_width = width;
    m_height = height;
    return complete;
}

void GlStillLayer::BeginPicture(const StillLayer &layer) {
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glViewport(0, 0, m_width, m_height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(layer.rect.x, layer.rect.y, layer.rect.z - layer.rect.x, layer.rect.w - layer.rect.y);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlStillLayer::EndPicture(unsigned target) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, m_width, m_height);
}

void GlStillLayer::DrawPicture(const StillLayer &layer) {
    m_program.Use();
    glUniform4f(m_program.Uniform("uRect"), static_cast<float>(layer.rect.x),
                static_cast<float>(layer.rect.y), static_cast<float>(layer.rect.z),
                static_cast<float>(layer.rect.w));
    glUniform2f(m_program.Uniform("uWindow"), static_cast<float>(m_width), static_cast<float>(m_height));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_depth);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_color);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(m_vao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

GlStillLayer::~GlStillLayer() {
    if (m_fbo) {
        glDeleteFramebuffers(1, &m_fbo);
        glDeleteTextures(1, &m_color);
        glDeleteTextures(1, &m_depth);
    }
    if (m_vao) {
        glDeleteVertexArrays(1, &m_vao);
    }
}

} // namespace host::gl
