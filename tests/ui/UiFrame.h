#pragma once
// One frame of the window layer as the game runs it, stepped by hand (the test
// kit's frame: real time advances by dt, the UI takes the pointer and advances
// tweens, the scene updates on game time, layout groups catch up, then
// routines resume).
#include "common/FrameStepper.h"

inline void StepUiFrame(float dt = 1.0f / 60.0f) { testkit::StepFrame(dt); }

inline void StepUiFrames(int n, float dt = 1.0f / 60.0f) { testkit::StepFrames(n, dt); }
