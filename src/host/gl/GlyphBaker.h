#pragma once
// GlyphBaker: rasterises glyphs ahead of their use on a thread of its own, with
// a font of its own (SDL_ttf fonts are not shared between threads). The
// renderer asks for a set of code points at a size (the glyphs a shrinking
// counter will need) and later takes the bitmaps on its own thread, where it
// packs them onto the glyph pages; so a frame that first shows a size finds
// its glyphs there, with no rasterising in the frame.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/gl/TtfFont.h"

namespace host::gl {

class GlyphBaker {
public:
    struct Glyph {
        char32_t c = 0;
        int pixelSize = 0;
        bool bold = false;
        int outline = 0;
        bool inked = false; // false: blank, or not in the font
        GlyphBitmap bitmap;
    };

    GlyphBaker() = default;
    ~GlyphBaker();
    GlyphBaker(const GlyphBaker &) = delete;
    GlyphBaker &operator=(const GlyphBaker &) = delete;

    // Queues `chars` at one size and style; the thread starts with the first request.
    void Request(std::u32string_view chars, int pixelSize, bool bold, int outline);
    // Moves the glyphs rasterised so far to the end of `out` (whose order is the requests').
    void Take(std::vector<Glyph> &out);
    // True while requested glyphs are not all taken yet.
    bool Busy() const;
    // True when every requested glyph is rasterised (some may wait to be taken).
    bool Idle() const;

private:
    struct Job {
        std::u32string chars;
        int pixelSize;
        bool bold;
        int outline;
    };
    void Run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::vector<Glyph> m_done;
    int m_working = 0; // jobs taken off the queue and not yet finished
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace host::gl
