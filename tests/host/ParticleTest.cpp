/*
 * Steps particle emitters by hand and checks how many particles live, how fast they move and how
 * large they are. An emitter is set up, started with Play and then advanced by Simulate, so the
 * time a test sees is the sum of the steps it passes in. Fixed lifetimes and rates make the
 * expected counts plain arithmetic.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/Services.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/ui/ParticleSystem.h"

using namespace host;

namespace {

// One burst at time 0 and no steady rate. Both ends of the lifetime and speed ranges are equal and
// the cone is closed, so the particles behave alike and checking the first one is enough.
ParticleSystem *Burst(GameObject *go, int count) {
    auto *ps = go->AddComponent<ParticleSystem>();
    ps->settings.playOnAwake = false;
    ps->settings.loop = false;
    ps->settings.rate = 0;
    ps->settings.bursts = {{0.0f, static_cast<float>(count)}};
    ps->settings.lifetime = {0.5f, 0.5f};
    ps->settings.speed = {2.0f, 2.0f};
    ps->settings.coneAngle = 0;
    return ps;
}

} // namespace

TEST(ParticleTest, BurstEmitsOnceFallsWithGravityAndDies) {
    Services::Get().SeedRandom(7);
    GameObject *go = Scene::Main().Create("FX_box_ui");
    ParticleSystem *ps = Burst(go, 12);
    ps->settings.gravity = 1.0f;
    ps->settings.duration = 0.2f;
    ps->settings.sizeStart = 1.0f;
    ps->settings.sizeEnd = 0.0f;
    ps->Play();
    ps->Simulate(0.1f);
    ASSERT_EQ(ps->Particles().size(), 12u);
    const Particle &p = ps->Particles()[0];
    // New particles already feel the step that emitted them: 2 - 9.81 * 0.1 = 1.019.
    EXPECT_NEAR(p.velocity.y, 2.0f - 0.981f, 1e-4f);
    // Size runs linearly from 1 to 0 over the life: age 0.1 of 0.5 gives 1 - 0.2 = 0.8.
    EXPECT_NEAR(ps->SizeOf(p), 0.8f, 1e-4f); // a fifth of its life gone
    // Now at 0.3 s: past the 0.2 s duration, but short of the 0.5 s lifetime.
    ps->Simulate(0.2f);
    EXPECT_EQ(ps->Particles().size(), 12u); // no second burst
    ps->Simulate(0.3f);
    EXPECT_TRUE(ps->Particles().empty());
    EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleTest, LoopingRateStopAndChildren) {
    GameObject *root = Scene::Main().Create("Fx");
    auto *ps = root->AddComponent<ParticleSystem>();
    ps->settings.playOnAwake = false;
    ps->settings.rate = 20;
    // Far longer than the 2 s simulated here, so no particle dies and the count shows emission
    // alone.
    ps->settings.lifetime = {10.0f, 10.0f};
    ps->settings.maxParticles = 30;
    ParticleSystem *child = Burst(root->CreateChild("Sparks"), 5);
    ps->Play(); // plays the child too
    EXPECT_TRUE(child->IsPlaying());
    for (int i = 0; i < 10; ++i) {
        ps->Simulate(0.1f);
    }
    EXPECT_EQ(ps->Particles().size(), 20u);
    // Without the cap, 2 s at 20 a second would give 40.
    for (int i = 0; i < 10; ++i) {
        ps->Simulate(0.1f);
    }
    EXPECT_EQ(ps->Particles().size(), 30u); // capped
    ps->Stop();
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_TRUE(ps->IsAlive()); // stopped, but its particles live on
    // With both flags set the living particles go too, so nothing is left to keep the system
    // alive.
    ps->Stop(true, true);
    EXPECT_FALSE(ps->IsAlive());
}

// A template's absurd rate (or a long frame) emits up to the cap, and the emitter keeps working.
TEST(ParticleTest, BrokenRatesEmitAtMostTheCap) {
    const float rates[] = {1e30f, std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN(), -50.0f};
    for (float rate : rates) {
        SCOPED_TRACE(rate);
        auto *ps = Scene::Main().Create("Fx")->AddComponent<ParticleSystem>();
        ps->settings.playOnAwake = false;
        ps->settings.lifetime = {0.5f, 0.5f};
        ps->settings.maxParticles = 40;
        ps->settings.rate = rate;
        ps->Play();
        ps->Simulate(0.1f);
        EXPECT_LE(ps->Particles().size(), 40u);
        ps->settings.rate = 100;
        // A step longer than the 0.5 s lifetime also outlives what it emits itself, so the next
        // 0.1 s starts from none.
        ps->Simulate(1.0f); // the first ones die, the mended rate refills
        ps->Simulate(0.1f);
        EXPECT_NEAR(static_cast<double>(ps->Particles().size()), 10.0, 1.0); // 100 a second for 0.1 s
    }
}

TEST(ParticleTest, BrokenStepsAreIgnored) {
    auto *ps = Scene::Main().Create("Fx")->AddComponent<ParticleSystem>();
    ps->settings.playOnAwake = false;
    ps->settings.lifetime = {1.0f, 1.0f};
    ps->settings.rate = 100;
    ps->Play();
    ps->Simulate(0.1f);
    const size_t alive = ps->Particles().size();
    ps->Simulate(std::numeric_limits<float>::quiet_NaN());
    ps->Simulate(std::numeric_limits<float>::infinity());
    ps->Simulate(-1.0f);
    ASSERT_EQ(ps->Particles().size(), alive);
    for (const auto &p : ps->Particles())
        EXPECT_TRUE(std::isfinite(p.position.y) && std::isfinite(p.age));
    // A NaN or infinity that had got into the emitter's running time or emission count would show
    // here as a count that no longer grows.
    ps->Simulate(0.1f);
    EXPECT_GT(ps->Particles().size(), alive); // still emitting
}
