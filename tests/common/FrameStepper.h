#pragma once
// Frames stepped by hand, exactly as the game's drivers run them
// (host::StepFrame over GameApp::Frame: time, physics, pointer and tweens,
// the scene, layouts, then routines), on whatever scene the test built; no
// start-up runs.
#include "app/GameApp.h"
#include "host/AppDriver.h"

namespace testkit {

inline void StepFrame(float dt = 1.0f / 60.0f) {
    GameApp app; // its frame holds no state of its own
    host::StepFrame(app, dt);
}

inline void StepFrames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) {
        StepFrame(dt);
    }
}

// At least `seconds` of frames of `dt`.
inline void StepFor(float seconds, float dt = 1.0f / 60.0f) {
    for (float t = 0; t < seconds; t += dt) {
        StepFrame(dt);
    }
}

} // namespace testkit
