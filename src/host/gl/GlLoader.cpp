/*
 * Runs OpenGL work on a helper thread in one of two ways. Start creates the sharing context on the
 * caller's thread through MakeShared, and the helper only makes it current; after MakeWindow,
 * StartApart leaves the context to the helper, which waits for its turn to create it. Both paths
 * end in Wait, which joins the thread before the window and any shared context are freed.
 */
#include "host/gl/GlLoader.h"

#include <SDL.h>
#include <atomic>
#include <condition_variable>
#include <epoxy/gl.h>
#include <mutex>

namespace host::gl {

namespace {

// Helpers make their contexts one at a time, in the order they were started.
struct ContextTurns {
    std::mutex mutex;
    std::condition_variable next;
    std::atomic<unsigned> issued = 0; // taken without the mutex, which a helper holds making one
    unsigned serving = 0;
};

ContextTurns &Turns() {
    static ContextTurns turns;
    return turns;
}

} // namespace

bool GlLoader::MakeWindow() {
    Wait();
    m_helperWindow = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    return m_helperWindow != nullptr;
}

void GlLoader::StartApart(std::function<void()> work) {
    ContextTurns &turns = Turns();
    // Taken on the calling thread, so the turns follow the order of the calls and not the order in
    // which the threads happen to run.
    unsigned turn = turns.issued++;
    m_partsDone = 0;
    m_thread = std::thread([this, window = m_helperWindow, work = std::move(work), turn, &turns] {
        SDL_GLContext context = nullptr;
        {
            std::unique_lock lock(turns.mutex);
            turns.next.wait(lock, [&] { return turns.serving == turn; });
            context = SDL_GL_CreateContext(window); // current here once made
            // Moves on even when no context was made, or the helpers queued behind this one would
            // wait for ever.
            ++turns.serving;
        }
        // Wakes all the waiting helpers, since each waits for its own number and a single wake-up
        // could reach the wrong one.
        turns.next.notify_all();
        if (context) {
            work();
            glFinish();
            SDL_GL_MakeCurrent(window, nullptr);
            SDL_GL_DeleteContext(context);
        }
        m_partsDone = ALL_PARTS; // nobody waits for a part that never comes
        m_partsDone.notify_all();
    });
}

bool GlLoader::MakeShared(SDL_Window *window, void *context, SDL_Window *&helperWindow,
                          void *&helperContext) {
    // A window of its own: a window's surface is current in one thread at a time.
    helperWindow = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    helperContext = nullptr;
    if (helperWindow) {
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
        helperContext = SDL_GL_CreateContext(helperWindow); // the same kind as the renderer's
        // The attribute is SDL's global state: left at 1, contexts made later would share objects
        // too.
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    }
    // Creating the helper's context made it current on this thread, so the renderer's is put back
    // whether that worked or not.
    SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
    if (!helperContext) {
        FreeShared(helperWindow, helperContext);
    }
    return helperContext != nullptr;
}

bool GlLoader::Start(SDL_Window *window, void *context, std::function<void()> work) {
    Wait();
    if (!MakeShared(window, context, m_helperWindow, m_helperContext)) {
        return false;
    }
    m_thread = std::thread([this, work = std::move(work)] {
        SDL_GL_MakeCurrent(m_helperWindow, static_cast<SDL_GLContext>(m_helperContext));
        work();
        glFinish();
        // Let go here so that the context is current on no thread when Release deletes it after
        // the join.
        SDL_GL_MakeCurrent(m_helperWindow, nullptr);
    });
    return true;
}

void GlLoader::PartDone() {
    ++m_partsDone;
    m_partsDone.notify_all();
}

void GlLoader::WaitPart(int part) {
    if (!m_thread.joinable()) {
        return;
    }
    // The wait blocks only while the count still equals the value just read, so a PartDone between
    // the read and the wait is not missed. The loop goes round again when part 1 is done but part
    // 2 was asked for.
    for (int done = m_partsDone; done < part; done = m_partsDone) {
        m_partsDone.wait(done);
    }
}

void GlLoader::Wait() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
    Release();
}

void GlLoader::Release() { FreeShared(m_helperWindow, m_helperContext); }

void GlLoader::FreeShared(SDL_Window *&helperWindow, void *&helperContext) {
    if (helperContext) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(helperContext));
        helperContext = nullptr;
    }
    if (helperWindow) {
        SDL_DestroyWindow(helperWindow);
        helperWindow = nullptr;
    }
}

} // namespace host::gl
