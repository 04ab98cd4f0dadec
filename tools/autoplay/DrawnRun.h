#pragma once
// DrawnRun: one stretch of bot play in this process with the real renderer
// drawing every frame offscreen (SdlDriver + GlRenderer, as the game binary
// runs), for the game's frame pacing as a player meets it: a first launch
// (a fresh save; with an empty shader cache folder a real first one), each
// window opened the first time by a tap, the first floors, bonuses, CEOs and
// boosts. Each frame steps the game by a fixed step but starts no faster than
// the game's frame rate, as in play (back to back, llvmpipe queues frames and
// stalls every dozen of them, which no player sees). The frames go to STACKYARD_FRAME_TRACE (DIR/frames.csv
// unless set), each tap and window opening noted in its frame; at the end it prints the pacing line and every
// hitch (a frame over FramePacing::HITCH_MS) with what happened in it and the two frames before.
#include <cstdint>
#include <string>

namespace autoplay {

struct DrawnPlan {
    std::string out;         // report folder: save/, frames.csv
    float dt = 1.0f / 60.0f; // game seconds per frame
    double playSeconds = 600;
    uint64_t seed = 1;
    int width = 540, height = 960;
};

// Returns the process exit code (1 when the game could not run).
int RunDrawn(const DrawnPlan &plan);

} // namespace autoplay
