#pragma once
// GlLoader: OpenGL work beside the main thread during start-up. Start makes a
// hidden 1 x 1 window and a context sharing the renderer's objects, and runs
// one piece of work (uploading the sprite pages) on a thread of its own with
// that context current, while the main thread goes on with the game's start.
// The work ends with glFinish, so what it made is complete for the renderer's
// context once Wait returns; then the helper context and window go.
// MakeWindow then StartApart run work that leaves nothing for the renderer but
// what the driver keeps (its shader cache) on a context sharing nothing, made
// on the helper thread (a few milliseconds each, off the main thread). Such
// work may end parts (PartDone) that the renderer waits for alone.
#include <atomic>
#include <functional>
#include <thread>

struct SDL_Window;

namespace host::gl {

class GlLoader {
public:
    GlLoader() = default;
    ~GlLoader() { Wait(); }
    GlLoader(const GlLoader &) = delete;
    GlLoader &operator=(const GlLoader &) = delete;

    // On the main thread, `context` current on `window` (and current again on return). False
    // when no shared context can be made here: the caller does the work itself then.
    bool Start(SDL_Window *window, void *context, std::function<void()> work);
    // On the main thread, after the renderer's context (the helper's context is of the same kind):
    // the hidden window, false when there is none. Make every helper's window before starting any:
    // a window is not made while a helper makes its context.
    bool MakeWindow();
    // Starts `work` with a context made on its thread (one helper at a time makes one, in the
    // order they were started). Work that gets no context is skipped.
    void StartApart(std::function<void()> work);
    // From the work started apart: the next of its parts the caller may wait for is done (the
    // rest goes on).
    void PartDone();
    // Waits until the work apart called PartDone `part` times (or ended, or never got a context);
    // nothing when none runs.
    void WaitPart(int part = 1);
    // Waits for the work and lets the helper go; nothing when none runs.
    void Wait();
    bool Running() const { return m_thread.joinable(); }
    // On the main thread, `context` current on `window` (and current again on return): a hidden
    // 1 x 1 window and a context of the same kind sharing `context`'s objects, for another thread
    // to make current; false (and nulls) when either cannot be made.
    static bool MakeShared(SDL_Window *window, void *context, SDL_Window *&helperWindow,
                           void *&helperContext);
    // Deletes what MakeShared made (not current on any thread) and nulls both; nothing for nulls.
    static void FreeShared(SDL_Window *&helperWindow, void *&helperContext);

private:
    void Release();

    SDL_Window *m_helperWindow = nullptr;
    void *m_helperContext = nullptr;
    std::thread m_thread;
    static constexpr int ALL_PARTS = 1 << 30; // the work ended
    std::atomic<int> m_partsDone = 0;
};

} // namespace host::gl
