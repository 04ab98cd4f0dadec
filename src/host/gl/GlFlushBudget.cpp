/*
 * Counts the triangles drawn since the last flush against a part size that grows within the frame.
 * The caller asks Fits how many instances to draw, draws them and reports them to Drew, which
 * flushes once the part is full; BeforeQuads can flush sooner. BeginFrame has to come first in a
 * frame, or the count and the grown part size carry over from the one before.
 */
#include "host/gl/GlFlushBudget.h"

#include <algorithm>
#include <cstdlib>
#include <epoxy/gl.h>
#include <string>
#include <thread>

namespace host::gl {

bool GlFlushBudget::SoftwareRenderer() {
    const auto *name = reinterpret_cast<const char *>(glGetString(GL_RENDERER));
    std::string device = name ? name : "";
    return device.find("llvmpipe") != std::string::npos || device.find("softpipe") != std::string::npos ||
           device.find("swrast") != std::string::npos;
}

bool GlFlushBudget::PaysHere() {
    // Off unless asked for: it does not pay in play, and in the benchmarks only for some frames.
    const char *asked = std::getenv(ENV_SWITCH);
    if (!asked || std::string(asked) != "1") {
        return false;
    }
    const auto *name = reinterpret_cast<const char *>(glGetString(GL_RENDERER));
    if (!name || std::string(name).find("llvmpipe") == std::string::npos) {
        return false;
    }
    int threads = static_cast<int>(std::min(std::thread::hardware_concurrency(), 16u));
    if (const char *count = std::getenv("LP_NUM_THREADS")) {
        threads = std::atoi(count); // 0: it rasterises on the drawing thread, at the flush
    }
    return threads >= 1 && threads <= MAX_RASTER_THREADS;
}

void GlFlushBudget::BeginFrame() {
    m_part = FIRST;
    m_pending = 0;
    m_models = false;
}

unsigned GlFlushBudget::Fits(size_t triangles, unsigned count) const {
    if (!m_enabled || triangles == 0) {
        return count;
    }
    size_t room = m_part > m_pending ? m_part - m_pending : 0;
    // Rounded up so that the piece reaches the part's size: with room for 1500 and 400 triangles
    // an instance, 1899 / 400 gives 4, and those 1600 triangles make Drew flush.
    size_t fill = (room + triangles - 1) / triangles;
    return static_cast<unsigned>(std::clamp<size_t>(fill, 1, count));
}

void GlFlushBudget::Drew(size_t triangles, bool models) {
    m_pending += triangles;
    m_models = m_models || models;
    if (m_pending >= m_part) {
        Flush();
        // Only a full part makes the next one larger: 1500, then 4500, then 13500.
        m_part *= GROWTH;
    }
}

void GlFlushBudget::BeforeQuads() {
    if (m_models) {
        Flush();
    }
}

void GlFlushBudget::Flush() {
    if (m_enabled && m_pending > 0) {
        glFlush();
        ++m_flushes;
    }
    m_pending = 0;
    m_models = false;
}

} // namespace host::gl
