#pragma once
// The factory scene on the economy's small test world: the managers started,
// the view manager showing the current factory, and frames stepped by hand in
// the game's order (time, physics, tweens, economy, scene views, components).
#include "common/ManagerStartup.h"
#include "economy/FloorInfo.h"
#include "host/ui/UiSystem.h"
#include "scene/CameraViewMgr.h"
#include "scene/FactoryView.h"
#include "scene/FactoryViewMgr.h"
#include "scene/FloorView.h"
#include "scene/SceneFixture.h"

#include <functional>
#include <vector>

namespace scenetest {

class SceneViewTest : public SceneTest {
protected:
    // Builds floors (table FloorIDs) to their levels, then starts the economy and the views.
    void StartWith(std::initializer_list<std::pair<int, int>> floors) {
        InitManagers();
        for (auto [id, level] : floors) {
            Build(id, level);
        }
        testkit::RunSteps(Launch::ViewSteps(), {"FactoryViewMgr", "CameraViewMgr"});
    }

    // Raises a floor to `level` the way the economy does it, without the build animation.
    static void Build(int floorID, int level) {
        FloorInfo *f = Floor(floorID);
        while (f->Level() < level) {
            f->UpgradeSuccess();
        }
        f->isUnlock = false;
    }

    // One frame as the app runs it: the UI takes the pointer and advances tweens,
    // then the economy, the views and the camera, then every component.
    static void PlayFrame(float dt) {
        host::Services::Get().Time().Advance(dt);
        float d = host::Services::Get().Time().DeltaTime();
        host::PhysicsWorld::Main().Step(d);
        host::UiSystem::Main().Update();
        testkit::TickManagers({"FactoryMgr", "BoostMgr"});
        testkit::RunSteps(Launch::ViewFrameSteps(), {"FactoryViewMgr", "CameraViewMgr"});
        host::Scene::Main().Update(d);
        host::UiSystem::Main().LateUpdate();
        host::Services::Get().Routines().Tick();
    }
    static void Play(float seconds, float dt = 1.0f / 60.0f) {
        for (float t = 0; t < seconds; t += dt) {
            PlayFrame(dt);
        }
    }
    // Plays until the condition holds or the time runs out; true when it held.
    static bool PlayUntil(const std::function<bool()> &done, float seconds, float dt = 1.0f / 60.0f) {
        for (float t = 0; t < seconds; t += dt) {
            if (done()) {
                return true;
            }
            PlayFrame(dt);
        }
        return done();
    }

    static FactoryView *Current() { return FactoryViewMgr::Instance().CurrentFactoryView(); }
    static FloorView *ViewOf(int floorID) {
        return Current() ? Current()->GetFloorViewWithID(floorID) : nullptr;
    }
    static double Now() { return host::Services::Get().Time().Time(); }
};

} // namespace scenetest
