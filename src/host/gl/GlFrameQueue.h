#pragma once
// GlFrameQueue: how many finished frames a software renderer may hold undrawn.
// A GPU driver's swap blocks once a frame or two wait to be shown. llvmpipe
// behind SDL's offscreen swap blocks on nothing, and nothing else in a frame
// waits for its raster threads (vertex buffers are read while binning, so buffer
// uploads never wait), so whenever they are slower than the game (a big window
// over the factory, a busy machine) frames pile up in its queue (64 scenes a
// context; with frames handed on in parts, GlFlushBudget, about a dozen frames).
// Then the next call that must wait for drawing (a glyph page or sprite upload,
// a texture some queued scene draws into) waits for all of them (170-430 ms),
// and once all 64 scenes are taken each new part waits for one. A frame not
// handed on at its end is worse off: later frames are binned into the same
// scene until something needs the drawing (40-60 ms frames in play, 0.5-0.8 s
// back to back). So after each frame that is not finished a fence (which hands
// the frame on), and before the next frame is issued a wait until at most
// MAX_AHEAD earlier frames are undrawn, as a swap chain of two buffers would.
// Needs the renderer's context current.
#include <array>
#include <cstddef>

typedef struct __GLsync *GLsync;

namespace host::gl {

class GlFrameQueue {
public:
    // Earlier frames that may still be drawing when the next one is issued.
    static constexpr int MAX_AHEAD = 1;
    // The most fences kept: with no limit, the frames undrawn are counted up to this.
    static constexpr size_t SLOTS = 8;
    // Set to a number to make it the limit (-1: count but never wait), on any driver.
    static constexpr const char *ENV_LIMIT = "STACKYARD_FRAMES_AHEAD";

    GlFrameQueue() = default;
    GlFrameQueue(const GlFrameQueue &) = delete;
    GlFrameQueue &operator=(const GlFrameQueue &) = delete;

    // On for a software renderer (frames finished with glFinish make no fences anyway); ENV_LIMIT,
    // when set, turns it on whatever `on` says and sets the limit.
    void SetEnabled(bool on);
    bool Enabled() const { return m_enabled; }
    void SetLimit(int frames) { m_limit = frames; }
    // Before a frame's first GL call: waits while more than the limit of earlier frames are
    // undrawn. Returns the milliseconds waited.
    double WaitForRoom();
    // At the end of a frame not finished with glFinish, before the swap: marks where it ends.
    void EndFrame();
    // Earlier frames undrawn when the last frame was issued, before any wait.
    int Ahead() const { return m_ahead; }
    // Frames marked and not yet drawn (asks the driver).
    int Undrawn();
    // Frees the fences.
    void Release();

private:
    bool m_enabled = false;
    int m_limit = MAX_AHEAD;
    std::array<GLsync, SLOTS> m_fences{}; // oldest first
    size_t m_count = 0;
    int m_ahead = 0;
};

} // namespace host::gl
