// The top bar's reward icon on its own: its size per sprite, the burst to a
// point on a circle at a whole-degree angle, the burst's and the flight's
// durations, and its return to the pool.
#include "UiFixture.h"

#include "framework/ObjectPool.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "host/ui/Image.h"
#include "ui/FxCoinProxy.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace {

class FxCoinProxyTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The burst angle is drawn at random; a fixed draw keeps the flight timings repeatable.
        host::Services::Get().SeedRandom(12345);
        ObjectPool::Instance().Init();
        go = host::Scene::Main().Create("FxFly");
        go->CreateChild("imgIcon")->AddComponent<host::Image>();
        fx = go->AddComponent<FxCoinProxy>();
    }
    glm::vec3 Pos() const { return go->GetTransform().Position(); }
    host::GameObject *go = nullptr;
    FxCoinProxy *fx = nullptr;
};

TEST_F(FxCoinProxyTest, SizeFollowsTheSpriteAndOtherNamesKeepIt) {
    const std::pair<const char *, float> cases[] = {
        {"coin_02a", 1.0f}, {"diamond_11", 2.56f}, {"star_01", 2.56f}, {"coin_02a", 1.0f}, {"other", 1.0f}};
    for (const auto &[icon, size] : cases) {
        SCOPED_TRACE(icon);
        fx->SetData(icon);
        EXPECT_EQ(fx->imgCoin->Sprite(), icon);
        EXPECT_FALSE(fx->CanCollect());
        EXPECT_TRUE(go->ActiveSelf());
        fx->Spawn(glm::vec3(0.0f), glm::vec3(0.0f), 0.0f);
        EXPECT_EQ(go->GetTransform().LocalScale(), glm::vec3(size));
        fx->tweener.Kill();
    }
}

// The scatter point is the point `radius` above the start turned by a whole number of degrees.
TEST_F(FxCoinProxyTest, BurstPointLiesOnTheCircleAtAWholeDegreeAngle) {
    const glm::vec3 start(1.0f, 2.0f, 100.0f);
    for (int i = 0; i < 40; ++i) {
        fx->SetData("coin_02a");
        fx->Spawn(start, glm::vec3(0.0f), 0.75f);
        const glm::vec3 d = fx->flyPos - start;
        EXPECT_NEAR(glm::length(d), 0.75f, 1e-4f);
        EXPECT_NEAR(d.z, 0.0f, 1e-5f);
        const double degrees = std::atan2(-d.x, d.y) * 180.0 / M_PI;
        EXPECT_NEAR(degrees, std::round(degrees), 1e-3) << degrees;
        fx->tweener.Kill();
    }
}

// Radius 2: the burst takes 2 x 0.5 = 1 s; the flight takes its distance / 5.
TEST_F(FxCoinProxyTest, BurstTakesHalfItsDistanceThenTheFlightDistanceOverFive) {
    const glm::vec3 target(10.0f, 0.0f, 0.0f);
    fx->SetData("coin_02a");
    fx->Spawn(glm::vec3(0.0f), target, 2.0f);
    const glm::vec3 burstEnd = fx->flyPos;
    const float flight = glm::distance(burstEnd, target) / 5.0f;
    StepFor(0.9f);
    EXPECT_GT(glm::distance(Pos(), burstEnd), 0.005f) << "still bursting";
    EXPECT_GT(glm::distance(Pos(), glm::vec3(0.0f)), 0.1f);
    StepFor(0.15f);
    EXPECT_LT(glm::distance(Pos(), target), glm::distance(burstEnd, target)) << "flying to the target";
    EXPECT_FALSE(fx->CanCollect());
    StepFor(flight - 0.15f);
    EXPECT_TRUE(go->ActiveSelf()) << "the flight is not over yet";
    EXPECT_GT(glm::distance(Pos(), target), 0.01f);
    StepFor(0.2f);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(go->Parent(), ObjectPool::Instance().PoolTrans()->GetGameObject());
    fx->Collect(); // collecting after it landed does nothing
    EXPECT_FALSE(go->ActiveSelf());
}

// Spawned again mid-burst: the first burst's end no longer cuts the new one short.
TEST_F(FxCoinProxyTest, ASecondSpawnReplacesTheFirstFlight) {
    fx->SetData("coin_02a");
    fx->Spawn(glm::vec3(0.0f), glm::vec3(10.0f, 0.0f, 0.0f), 2.0f);
    StepFor(0.6f);
    const glm::vec3 secondStart(-5.0f, 0.0f, 0.0f);
    fx->SetData("coin_02a");
    fx->Spawn(secondStart, glm::vec3(-10.0f, 0.0f, 0.0f), 2.0f);
    StepFor(0.6f); // the first burst would have ended by now
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_FALSE(fx->CanCollect());
    EXPECT_LT(glm::distance(Pos(), secondStart), 2.0f + 1e-3f) << "still on the second burst";
    EXPECT_GT(glm::distance(Pos(), fx->flyPos), 0.005f);
}

} // namespace
