#pragma once
// FramePacing: how long each frame of the running game took, as a player
// sees it, when STACKYARD_FRAME_TRACE names a file: the interval from its
// start to the next frame's, and in it the events, the wait for the frame's
// time, the logic (physics step, UI, scene, routines) and the drawing, each
// timed where it runs. At the end of the run the frames go to
// that file as CSV (one row a frame) and one line is logged: the intervals'
// median, 99th percentile and worst, how many took longer than two frames'
// time, and the worst frames with their parts and what happened in them (notes:
// a window opened, a tap, ...). Without the variable every call returns at
// once. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

enum class FramePart : int { Events, Wait, Physics, Ui, Scene, Routines, Logic, Draw, COUNT };

class FramePacing {
public:
    // A frame's notes are kept up to this many characters.
    static constexpr size_t NOTE_CHARS = 95;
    // An interval longer than this is a hitch: a frame's time missed twice at 60 fps.
    static constexpr double HITCH_MS = 33.4;

    static bool Enabled();
    // Starts recording afresh into `path` (as STACKYARD_FRAME_TRACE does at start-up).
    static void RecordTo(std::string path);
    // Ends the frame being recorded (its interval) and starts the next one's record.
    static void Begin();
    // Adds `us` microseconds to a part of the frame being recorded.
    static void Add(FramePart part, double us);
    // Notes what happened in the frame being recorded ("what detail"; notes of one frame are
    // joined with "; ", cut at NOTE_CHARS). Allocates nothing.
    static void Note(std::string_view what, std::string_view detail = {});
    // Writes the CSV and returns the summary line (empty when not enabled or nothing recorded).
    static std::string Finish();

    // Times the scope it lives in as one part of the frame.
    class Timer {
    public:
        explicit Timer(FramePart part);
        ~Timer();
        Timer(const Timer &) = delete;
        Timer &operator=(const Timer &) = delete;

    private:
        FramePart m_part;
        int64_t m_start = -1; // -1: not recording
    };
};

} // namespace host
