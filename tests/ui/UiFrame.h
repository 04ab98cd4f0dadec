#pragma once
// One frame of the window layer as the game runs it, stepped by hand: real time
// advances by dt, the UI takes the pointer and advances tweens, the scene
// updates on game time, layout groups catch up, then routines resume.
#include "host/GameTime.h"
#include "host/Routine.h"
#include "host/Services.h"
#include "host/scene/Scene.h"
#include "host/ui/UiSystem.h"

inline void StepUiFrame(float dt = 1.0f / 60.0f) {
    host::Services::Get().Time().Advance(dt);
    host::UiSystem::Main().Update();
    host::Scene::Main().Update(host::Services::Get().Time().DeltaTime());
    host::UiSystem::Main().LateUpdate();
    host::Services::Get().Routines().Tick();
}

inline void StepUiFrames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) {
        StepUiFrame(dt);
    }
}
