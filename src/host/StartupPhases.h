#pragma once
// StartupPhases: where the time from process start to the first drawn frame
// went. The start-up marks the end of each step on the main thread (a step
// named twice adds up); work on other threads is noted with its own duration.
// The renderer ends the record when the first frame is on screen and logs one
// line, "start-up: save 3 ms, video 41 ms, ...; first frame 196 ms", which
// bench/FirstFrameBench reads. Marks after that are ignored.
#include <string>
#include <string_view>

namespace host {

class StartupPhases {
public:
    // Ends the step running since the last mark (or the process start).
    static void Mark(std::string_view phase);
    // Notes work done beside the main thread (any thread), shown after the steps.
    static void Note(std::string_view what, double ms);
    // Milliseconds since the process started (its static initialisation).
    static double SinceStart();
    // Ends the record and returns its line (empty once ended).
    static std::string Finish();
};

} // namespace host
