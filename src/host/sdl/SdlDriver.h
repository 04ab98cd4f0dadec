#pragma once
// SdlDriver: runs the game in an SDL2 window ("Stackyard", portrait 540 x 960,
// resizable). One frame call per frame with its real duration (or the fixed
// --dt), focus lost/gained from window focus, minimise and the OS background
// notices, and quit when the window closes. While the player is away (focus
// lost) no frames run: the absence is paid as offline earnings on return.
// Drawing goes to a FrameSink (the OpenGL renderer); without one nothing is
// drawn. With a screenshot path it runs on SDL's offscreen video driver (no
// display needed) and saves the last frame as PNG.
#include "host/AppDriver.h"
#include "host/sdl/FocusTracker.h"

#include <functional>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace host {

class FrameSink;

class SdlDriver final : public AppDriver {
public:
    // The sink is not owned; nullptr draws nothing.
    explicit SdlDriver(FrameSink *sink = nullptr) : m_sink(sink) {}

    int Run(App &app, const DriverOptions &options) override;

    // Every SDL event is offered to the listeners (pointer input, for one),
    // in the order they were added, before the driver acts on it.
    using EventListener = std::function<void(const SDL_Event &)>;
    void AddEventListener(EventListener listener) { m_listeners.push_back(std::move(listener)); }

    // The window while running (nullptr before and after), and its size in window units.
    SDL_Window *Window() const { return m_window; }
    void WindowSize(int &width, int &height) const;
    // Asks the loop to end as if the window were closed.
    void PostQuit();
    // Queues a focus notice as if the window had lost or gained focus.
    void PostFocusChange(bool focused);
    // Resizes the window as a drag of its edge or a rotation would; the new size reaches the
    // game as the platform's screen size (SDL_WINDOWEVENT_SIZE_CHANGED).
    void ResizeWindow(int width, int height);

private:
    bool Open(const DriverOptions &options);
    void Close();
    void Dispatch(const SDL_Event &event, App &app);
    void PumpEvents(App &app);
    void WaitWhileAway(App &app);
    void OnWindowEvent(const SDL_Event &event, App &app);
    void Present();

    FrameSink *m_sink;
    SDL_Window *m_window = nullptr;
    bool m_sinkAttached = false;
    FocusTracker m_focus;
    std::vector<EventListener> m_listeners;
};

} // namespace host
