/*
 * Turns queued requests into glyph bitmaps on one background thread. Request puts a job in m_jobs,
 * Run rasterises it with the mutex released and adds the results to m_done, and Take empties that
 * list for the caller. One mutex guards both lists, the count of jobs in work and the stop flag.
 */
#include "host/gl/GlyphBaker.h"

namespace host::gl {

GlyphBaker::~GlyphBaker() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void GlyphBaker::Request(std::u32string_view chars, int pixelSize, bool bold, int outline) {
    if (chars.empty()) {
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({std::u32string(chars), pixelSize, bold, outline});
        if (!m_thread.joinable()) {
            m_thread = std::thread([this] { Run(); });
        }
    }
    m_wake.notify_one();
}

void GlyphBaker::Take(std::vector<Glyph> &out) {
    std::lock_guard lock(m_mutex);
    if (out.empty()) {
        out.swap(m_done); // the common case moves no bitmap
        return;
    }
    for (Glyph &g : m_done) {
        out.push_back(std::move(g));
    }
    m_done.clear();
}

bool GlyphBaker::Busy() const {
    std::lock_guard lock(m_mutex);
    return !m_jobs.empty() || m_working > 0 || !m_done.empty();
}

bool GlyphBaker::Idle() const {
    std::lock_guard lock(m_mutex);
    return m_jobs.empty() && m_working == 0;
}

void GlyphBaker::Run() {
    TtfFont font; // opened here: its faces belong to this thread
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        // Stop is checked before the queue: jobs still waiting are dropped, while one being
        // rasterised finishes first and the destructor's join waits for it.
        if (m_stop) {
            return;
        }
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Counted before the lock is released, or Idle would answer true while the job is in
        // neither list.
        ++m_working;
        lock.unlock();
        std::vector<Glyph> baked(job.chars.size());
        for (size_t i = 0; i < job.chars.size(); ++i) {
            Glyph &g = baked[i];
            g.c = job.chars[i];
            g.pixelSize = job.pixelSize;
            g.bold = job.bold;
            g.outline = job.outline;
            g.inked = font.Render(g.c, job.pixelSize, job.bold, job.outline, g.bitmap);
        }
        lock.lock();
        for (Glyph &g : baked) {
            m_done.push_back(std::move(g));
        }
        --m_working;
    }
}

} // namespace host::gl
