#pragma once
// OffscreenWindow: a hidden SDL window for drawing with no display (SDL's
// offscreen video driver unless SDL_VIDEODRIVER says otherwise), for the
// render tests and benchmarks that run a GlRenderer without the game loop.
namespace host {

class OffscreenWindow {
public:
    OffscreenWindow() = default;
    ~OffscreenWindow();
    OffscreenWindow(const OffscreenWindow &) = delete;
    OffscreenWindow &operator=(const OffscreenWindow &) = delete;

    // False (logged) when SDL or the window cannot start.
    bool Open(int width, int height);
    void Close();
    // The SDL_Window* as FrameSink::Attach takes it; null when closed.
    void *Handle() const { return m_window; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    void *m_window = nullptr;
    int m_width = 0;
    int m_height = 0;
};

} // namespace host
