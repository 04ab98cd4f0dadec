#pragma once
// GlWorker: one helper thread kept for the renderer's whole life, with a
// context sharing the renderer's objects current on it (on a hidden 1 x 1
// window of its own), that runs one piece of work each time it is posted. The
// renderer posts the part of a frame's build that needs no GL of its own (the
// screen canvases) while the main thread goes on issuing the frame's models;
// the work may still make GL objects (a new glyph page), which its shared
// context makes legal. The work ends with glFlush, so what it made is there
// for the renderer's context once Wait returns.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

struct SDL_Window;

namespace host::gl {

class GlWorker {
public:
    GlWorker() = default;
    ~GlWorker() { Stop(); }
    GlWorker(const GlWorker &) = delete;
    GlWorker &operator=(const GlWorker &) = delete;

    // On the main thread, `context` current on `window` (and current again on return): makes the
    // helper window, its shared context and the thread that runs `work` at each Post. False when
    // they cannot be made here (the caller does the work itself then).
    bool Start(SDL_Window *window, void *context, std::function<void()> work);
    bool Started() const { return m_thread.joinable(); }
    // Runs the work once beside the caller; Wait returns when it is done. Post again only after Wait.
    void Post();
    void Wait();
    // Whether work posted has not finished yet (never waits).
    bool Busy();
    // Ends the thread (after the work posted last) and frees the helper's context and window.
    void Stop();

private:
    void Run();

    SDL_Window *m_window = nullptr;
    void *m_context = nullptr;
    std::function<void()> m_work;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_posted, m_finished;
    bool m_pending = false, m_done = true, m_quit = false;
};

} // namespace host::gl
