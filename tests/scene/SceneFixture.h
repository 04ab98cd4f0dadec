#pragma once
// The economy's small test world with the shipped models and windows: the
// game's template types registered, the 2D root made, and frames stepped by
// hand through the test kit (the app's own frame).
#include "app/GameTypes.h"
#include "common/FrameStepper.h"
#include "economy/EconomyFixture.h"
#include "framework/ObjectPool.h"
#include "host/AssetRoot.h"
#include "host/physics/PhysicsWorld.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/ui/TweenRunner.h"
#include "ui/UIRootTwoD.h"

#include <string>

namespace scenetest {

class SceneTest : public economytest::EconomyTest {
protected:
    void SetUp() override {
        economytest::EconomyTest::SetUp();
        ASSERT_FALSE(host::AssetRoot().empty()) << "no shipped assets found";
        RegisterGameTypes();
        ASSERT_NE(UIRootTwoD::Create(), nullptr);
        ObjectPool::Instance().Init();
    }

    // A copy of a shipped model, a root of the scene.
    static host::GameObject *Model(const std::string &group, const std::string &name) {
        return ObjectPool::Instance().Get(group, name, nullptr, true);
    }

    // One frame as the app runs it.
    static void Step(float dt) { testkit::StepFrame(dt); }
    static void StepFor(float seconds, float dt = 1.0f / 60.0f) { testkit::StepFor(seconds, dt); }
};

} // namespace scenetest
