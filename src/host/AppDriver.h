#pragma once
// The app driver runs the game: one Frame call per frame (after the frame time
// has advanced; routines resume right after it), focus changes and quit.
// HeadlessDriver runs with no window; the SDL driver (host/sdl) opens one.
#include <string>

namespace host {

// The game as the driver sees it.
class App {
public:
    virtual ~App() = default;
    virtual void Start() = 0; // once, before the first frame
    virtual void Frame() = 0; // once per frame
    virtual void FocusChanged(bool focused) = 0;
    virtual void Quit() = 0; // once, when the app ends
};

struct DriverOptions {
    int frames = -1;   // stop after this many frames; -1 runs until quit
    float fixedDt = 0; // > 0: every frame lasts this long (fast-forward)
    // With fixedDt: frames still start no faster than the frame rate (fast-forwarded game
    // time at a player's frame pacing, for pacing measurements); without, back to back.
    bool pacedFixedDt = false;
    int width = 540;
    int height = 960;
    std::string screenshot; // PNG path for the last frame (rendering drivers)
};

class AppDriver {
public:
    virtual ~AppDriver() = default;
    // Runs until quit or the frame limit; returns the process exit code.
    virtual int Run(App &app, const DriverOptions &options) = 0;
    // Ends the loop after the current frame.
    virtual void RequestQuit() { m_quit = true; }
    bool QuitRequested() const { return m_quit; }

protected:
    bool m_quit = false;
};

// No window, no GPU: frames as fast as the CPU allows (or real time without --dt).
class HeadlessDriver final : public AppDriver {
public:
    int Run(App &app, const DriverOptions &options) override;
};

// The per-frame steps every driver shares: advance the time, resume routines, call the game.
void StepFrame(App &app, float realDelta);

// A measured frame longer than this (a stall, a dragged window, a debugger) counts
// as this long, so timers advance smoothly instead of leaping. Fixed --dt frames are
// taken as given.
constexpr float MAX_REAL_FRAME_SECONDS = 1.0f / 3.0f;
inline float ClampRealFrame(float seconds) {
    return seconds > MAX_REAL_FRAME_SECONDS ? MAX_REAL_FRAME_SECONDS : seconds;
}

} // namespace host
