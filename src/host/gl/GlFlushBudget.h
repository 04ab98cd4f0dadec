#pragma once
// GlFlushBudget: hands a frame to a software renderer's raster threads in parts.
// llvmpipe bins every draw on the calling thread and rasterises nothing until a
// flush (SDL's offscreen swap does not even flush): left alone, its raster threads
// wait while the main thread builds and bins the whole frame, then the main thread
// waits while they draw it. A flush early in the frame sets them going on what is
// binned while the main thread bins the rest; each later part is some times the
// last (they rasterise a triangle slower than it is binned, so they keep busy), and
// the models go before the quads (quick to bin, slow to rasterise). A flush costs
// the raster threads a scene's start and end (~50-150 us at 2 threads), so there are
// a few a frame, not one per draw. It pays with few raster threads, where they are
// the frame's bottleneck (factory screen: 0.87-0.97 of the frame at 2-3 threads),
// and costs with many, where binning is (1.00 at 4, 1.07-1.12 at 15): on with up to
// three. On other drivers it does nothing. Off unless STACKYARD_FLUSH_PARTS=1: in play
// frames already overlap (the raster threads draw one while this thread bins the next), so
// parts only add scenes' starts and ends, and in the benchmarks the factory screen lost
// (1.11-1.32 of its time at 2 threads) what the benchmark frame gained (0.93-0.98). Its
// stalls in play were frames piling up undrawn (see GlFrameQueue, which bounds them).
#include <cstddef>

namespace host::gl {

class GlFlushBudget {
public:
    // Triangles binned before the frame's first flush, and how much larger each next part is.
    static constexpr size_t FIRST = 1500;
    static constexpr size_t GROWTH = 3;

    static constexpr int MAX_RASTER_THREADS = 3;
    // Set to 1 to hand frames on in parts where it pays.
    static constexpr const char *ENV_SWITCH = "STACKYARD_FLUSH_PARTS";

    // Whether the current context draws on a software renderer (llvmpipe, softpipe, swrast).
    static bool SoftwareRenderer();
    // Whether to hand frames on in parts on the current context: asked for (ENV_SWITCH), and
    // llvmpipe with one to MAX_RASTER_THREADS raster threads (its own count: LP_NUM_THREADS, else
    // one per core up to 16).
    static bool PaysHere();

    void SetEnabled(bool on) { m_enabled = on; }
    bool Enabled() const { return m_enabled; }
    // At a frame's start: the first part again.
    void BeginFrame();
    // How many of `count` instances of `triangles` each to draw before the next flush: those
    // that fill this part (at least one), all when they fit or when off. A big batch goes in pieces.
    unsigned Fits(size_t triangles, unsigned count) const;
    // After a draw of `triangles` (models or shadows with `models`): flushes once the part is full.
    void Drew(size_t triangles, bool models);
    // Before a quad run: the models and shadows binned since the last flush go first.
    void BeforeQuads();
    // Flushes what is binned and not flushed yet (at the end of a frame nothing waits for).
    void Flush();
    // Flushes made so far (tests).
    int Flushes() const { return m_flushes; }

private:
    bool m_enabled = false;
    int m_flushes = 0;
    size_t m_part = FIRST;
    size_t m_pending = 0;
    bool m_models = false; // models or shadows binned since the last flush
};

} // namespace host::gl
