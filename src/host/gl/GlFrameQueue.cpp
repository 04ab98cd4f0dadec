#include "host/gl/GlFrameQueue.h"

#include <chrono>
#include <cstdlib>
#include <epoxy/gl.h>

namespace host::gl {

void GlFrameQueue::SetEnabled(bool on) {
    m_enabled = on;
    if (const char *limit = std::getenv(ENV_LIMIT); limit && *limit) {
        m_enabled = true;
        m_limit = std::atoi(limit);
    }
}

int GlFrameQueue::Undrawn() {
    // Frames are drawn in order: the drawn ones are at the front.
    size_t drawn = 0;
    while (drawn < m_count && glClientWaitSync(m_fences[drawn], 0, 0) != GL_TIMEOUT_EXPIRED) {
        glDeleteSync(m_fences[drawn]);
        ++drawn;
    }
    for (size_t i = drawn; i < m_count; ++i) {
        m_fences[i - drawn] = m_fences[i];
    }
    m_count -= drawn;
    return static_cast<int>(m_count);
}

double GlFrameQueue::WaitForRoom() {
    if (!m_enabled || m_count == 0) {
        m_ahead = 0;
        return 0.0;
    }
    m_ahead = Undrawn();
    if (m_limit < 0 || m_ahead <= m_limit) {
        return 0.0;
    }
    auto start = std::chrono::steady_clock::now();
    // The newest frame that must be drawn: all but the last m_limit.
    glClientWaitSync(m_fences[m_count - static_cast<size_t>(m_limit) - 1], 0, GL_TIMEOUT_IGNORED);
    Undrawn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void GlFrameQueue::EndFrame() {
    if (!m_enabled) {
        return;
    }
    if (m_count == SLOTS) { // only with a limit of SLOTS or more, or none: the oldest is forgotten
        glDeleteSync(m_fences[0]);
        for (size_t i = 1; i < m_count; ++i) {
            m_fences[i - 1] = m_fences[i];
        }
        --m_count;
    }
    m_fences[m_count++] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GlFrameQueue::Release() {
    for (size_t i = 0; i < m_count; ++i) {
        glDeleteSync(m_fences[i]);
    }
    m_count = 0;
    m_ahead = 0;
}

} // namespace host::gl
