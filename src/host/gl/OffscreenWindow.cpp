/*
 * Opens and closes one hidden OpenGL-capable SDL window, each successful Open holding one start of
 * SDL's video subsystem that Close gives back.
 */
#include "host/gl/OffscreenWindow.h"

#include <SDL.h>
#include <cstdlib>
#include <string>

#include "host/Log.h"

namespace host {

OffscreenWindow::~OffscreenWindow() { Close(); }

bool OffscreenWindow::Open(int width, int height) {
    // Opening twice replaces the first window, so its subsystem start is not left over.
    Close();
    if (!std::getenv("SDL_VIDEODRIVER")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("SDL video does not start: ") + SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24); // the renderer draws straight into the window's buffers
    SDL_Window *window =
        SDL_CreateWindow("Stackyard", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        Log::Error(std::string("no offscreen window: ") + SDL_GetError());
        // m_window is still null here, so Close would return early and not undo the start above.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    m_window = window;
    m_width = width;
    m_height = height;
    return true;
}

void OffscreenWindow::Close() {
    if (!m_window) {
        return;
    }
    SDL_DestroyWindow(static_cast<SDL_Window *>(m_window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    m_window = nullptr;
}

} // namespace host
