#pragma once
// What a windowed driver draws with. The SDL driver creates the window and
// hands it to the sink; the OpenGL renderer (host/gl) is the real sink.
// Headless runs have none.
#include <string>

namespace host {

class FrameSink {
public:
    virtual ~FrameSink() = default;
    // Called once with the driver's SDL_Window* (as void*); false if no context could be made.
    virtual bool Attach(void *sdlWindow) = 0;
    // Called after every frame with the drawable size in pixels.
    virtual void Draw(int pixelWidth, int pixelHeight) = 0;
    // Writes the last drawn frame as PNG; false on failure.
    virtual bool SavePng(const std::string &path) = 0;
    virtual void Detach() {}
};

} // namespace host
