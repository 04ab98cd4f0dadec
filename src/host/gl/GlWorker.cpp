/*
 * Runs one stored function on a helper thread, once per post, with a shared GL context current
 * there. Post and Run hand the work over through m_pending and m_done under m_mutex, which is free
 * while the work runs, so Busy answers without waiting for it.
 */
#include "host/gl/GlWorker.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "host/gl/GlLoader.h"

namespace host::gl {

bool GlWorker::Start(SDL_Window *window, void *context, std::function<void()> work) {
    Stop();
    if (!GlLoader::MakeShared(window, context, m_window, m_context)) {
        return false;
    }
    m_work = std::move(work);
    m_pending = false;
    m_done = true;
    m_quit = false;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void GlWorker::Run() {
    SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context));
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_posted.wait(lock, [this] { return m_pending || m_quit; });
        // Pending work is looked at before quitting, so a Stop right after Post still runs that
        // work once.
        if (!m_pending) {
            break;
        }
        lock.unlock();
        m_work();
        glFlush();
        lock.lock();
        m_pending = false;
        m_done = true;
        m_finished.notify_one();
    }
    lock.unlock();
    // Released here because Stop frees the context after the join.
    SDL_GL_MakeCurrent(m_window, nullptr);
}

void GlWorker::Post() {
    {
        std::lock_guard lock(m_mutex);
        m_pending = true;
        m_done = false;
    }
    m_posted.notify_one();
}

void GlWorker::Wait() {
    std::unique_lock lock(m_mutex);
    m_finished.wait(lock, [this] { return m_done; });
}

bool GlWorker::Busy() {
    std::lock_guard lock(m_mutex);
    return !m_done;
}

void GlWorker::Stop() {
    if (m_thread.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_posted.notify_one();
        m_thread.join();
    }
    GlLoader::FreeShared(m_window, m_context);
}

} // namespace host::gl
