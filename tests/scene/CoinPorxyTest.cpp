// The coin pile on the shipped factory model, on the real physics: which coins
// count, how they fly, land, settle into static models, vanish, and lift away
// on collection.
#include "scene/CoinPorxy.h"
#include "scene/SceneFixture.h"

#include "framework/Send.h"
#include "host/physics/Collider.h"
#include "host/physics/Rigidbody.h"
#include "host/scene/Layers.h"
#include "host/scene/Scene.h"
#include "host/scene/Transform.h"
#include "scene/CoinMoveProxy.h"

#include <algorithm>
#include <memory>

using namespace scenetest;

namespace {

class CoinPorxyTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        host::Services::Get().SeedRandom(7);
        factory = Model("Factory", "Factory_Chicken");
        ASSERT_NE(factory, nullptr);
        pile = std::make_unique<CoinPorxy>(factory->Find("Coin"));
        Step(1.0f / 60.0f); // the ground collider joins the world
    }
    // Coins still in the air would land on this pile after it is gone (the scene outlives the test).
    void TearDown() override {
        for (const CoinPorxy::Flight &flight : pile->flyingList) {
            flight.coin->GetComponent<CoinMoveProxy>()->isStart = false;
            ObjectPool::Instance().Recycle(flight.coin, true);
        }
        SceneTest::TearDown();
    }
    // One frame of the scene with the pile's own update, as the factory view runs it.
    void Frame(float dt = 1.0f / 60.0f) {
        Step(dt);
        pile->Update();
    }
    // Frames until nothing is in the air or waiting to be counted (at most `limit` seconds).
    float FramesUntilLanded(float limit) {
        float t = 0;
        while ((!pile->flyingList.empty() || !pile->landingList.empty()) && t < limit) {
            Frame();
            t += 1.0f / 60.0f;
        }
        return t;
    }
    // A throw from above the grinder to the front of the pile.
    void Throw() { pile->GetCoin(pileTop + glm::vec3(0, 2.0f, 0), pileTop); }

    host::GameObject *factory = nullptr;
    std::unique_ptr<CoinPorxy> pile;
    glm::vec3 pileTop{0.9f, -2.5f, -1.9f};
};

TEST_F(CoinPorxyTest, CountingRulesFollowThePileSize) {
    const struct {
        int curNum;
        double low, high; // share of counted coins over many draws
    } cases[] = {{0, 1, 1},         {100, 1, 1},       {101, 0.21, 0.29}, {200, 0.21, 0.29},
                 {201, 0.07, 0.13}, {299, 0.07, 0.13}, {300, 0, 0}};
    for (const auto &c : cases) {
        pile->curNum = c.curNum;
        int counted = 0;
        const int draws = 4000;
        for (int i = 0; i < draws; ++i) {
            counted += pile->TakeRbCoin() ? 1 : 0;
        }
        const double share = static_cast<double>(counted) / draws;
        EXPECT_GE(share, c.low) << "at " << c.curNum;
        EXPECT_LE(share, c.high) << "at " << c.curNum;
    }
}

TEST_F(CoinPorxyTest, AFullPileThrowsUncountedCoinsAndACollectionCountsTheNextHundred) {
    pile->curNum = CoinPorxy::MAX_NUM;
    ASSERT_TRUE(pile->IsMax());
    Throw();
    EXPECT_EQ(pile->curNum, CoinPorxy::MAX_NUM);
    FramesUntilLanded(3);
    ASSERT_EQ(pile->extraList.size(), 1u);
    EXPECT_EQ(pile->extraList[0].itemGO->Layer(), host::Layers::EXTRA_COIN);

    pile->Collect();
    EXPECT_EQ(pile->curNum, 0);
    pile->isCollect = false; // no uncounted coin is rescued into this count
    for (int i = 0; i < 100; ++i) {
        Throw();
    }
    EXPECT_EQ(pile->curNum, 100);
}

TEST_F(CoinPorxyTest, ACoinFliesLandsAndSettlesIntoAStaticCoin) {
    Throw();
    ASSERT_EQ(pile->flyingList.size(), 1u);
    host::GameObject *flying = pile->flyingList[0].coin;
    // Two units at two units a second.
    StepFor(0.9f);
    pile->Update();
    EXPECT_EQ(pile->flyingList.size(), 1u);
    StepFor(0.2f);
    EXPECT_TRUE(pile->flyingList.empty());
    EXPECT_FALSE(flying->ActiveSelf()) << "the flying coin went back to its pool";
    ASSERT_EQ(pile->landingList.size(), 1u);
    host::GameObject *body = pile->landingList[0].coin.itemGO;
    EXPECT_NE(body->GetComponent<host::Rigidbody>(), nullptr);
    EXPECT_EQ(body->Layer(), host::Layers::DEFAULT);
    EXPECT_TRUE(pile->coinInfoList.empty()) << "a counted coin is watched only 0.3 s after landing";

    for (int i = 0; i < 60 * 5 && pile->coinList.empty(); ++i) {
        Frame();
    }
    ASSERT_EQ(pile->coinList.size(), 1u);
    EXPECT_TRUE(pile->coinInfoList.empty());
    EXPECT_FALSE(body->ActiveSelf()) << "the physical coin went back to its pool";
    const glm::vec3 rest = pile->coinList[0]->Position();
    EXPECT_LT(rest.y, CoinPorxy::SETTLE_HEIGHT);
    EXPECT_GT(rest.y, -3.1f) << "it lies on the ground, not under it";
}

TEST_F(CoinPorxyTest, UncountedCoinsFallThroughTheGroundAndVanish) {
    pile->curNum = CoinPorxy::MAX_NUM;
    Throw();
    FramesUntilLanded(3);
    ASSERT_EQ(pile->extraList.size(), 1u);
    host::GameObject *coin = pile->extraList[0].itemGO;
    for (int i = 0; i < 60 * 3 && !pile->extraList.empty(); ++i) {
        Frame();
    }
    EXPECT_TRUE(pile->extraList.empty());
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_TRUE(pile->coinList.empty());
}

TEST_F(CoinPorxyTest, CollectingLiftsTheStaticCoinsAwayAndRestoresThemForReuse) {
    for (int i = 0; i < 3; ++i) {
        Throw();
    }
    for (int i = 0; i < 60 * 6 && pile->coinList.size() < 3; ++i) {
        Frame();
    }
    ASSERT_EQ(pile->coinList.size(), 3u);
    host::Transform *coin = pile->coinList[0];
    const float y = coin->LocalPosition().y;
    const glm::vec3 scale = coin->LocalScale();
    pile->Collect();
    EXPECT_TRUE(pile->coinList.empty());
    EXPECT_TRUE(pile->isCollect);
    StepFor(0.25f);
    EXPECT_TRUE(coin->GetGameObject()->ActiveSelf());
    EXPECT_GT(coin->LocalPosition().y, y + 0.3f);
    EXPECT_LT(coin->LocalScale().x, scale.x);
    StepFor(0.3f);
    EXPECT_FALSE(coin->GetGameObject()->ActiveSelf());
    EXPECT_EQ(coin->LocalScale(), scale);
}

TEST_F(CoinPorxyTest, RightAfterACollectionCoinsStillInTheAirAreCountedAgain) {
    pile->curNum = CoinPorxy::MAX_NUM;
    // Thrown from an upper floor: they land high above the pile.
    for (int i = 0; i < 2; ++i) {
        pile->GetCoin({0.9f, 2.0f, -1.9f}, {0.9f, 1.0f, -1.9f});
    }
    FramesUntilLanded(3);
    ASSERT_EQ(pile->extraList.size(), 2u);
    pile->Collect();
    pile->Update(); // the coins are still high above the pile
    EXPECT_TRUE(pile->extraList.empty());
    EXPECT_EQ(pile->coinInfoList.size(), 2u);
    EXPECT_EQ(pile->curNum, 2);
    EXPECT_FALSE(pile->isCollect);
    EXPECT_EQ(pile->coinInfoList[0].itemGO->Layer(), host::Layers::DEFAULT);
}

TEST_F(CoinPorxyTest, TheSpeedBoostFliesCoinsThreeTimesFasterAndPushesThemHarder) {
    InitManagers();
    Send::SendMsg(SendType::OpenBoost);
    ASSERT_FLOAT_EQ(FactoryMgr::Instance().GetBoostSpeedMul(), 3.0f);
    Throw();
    StepFor(0.3f);
    EXPECT_FALSE(pile->flyingList.empty());
    StepFor(0.1f);
    EXPECT_TRUE(pile->flyingList.empty()) << "two units at six units a second";
}

// Coins that arrive together are each handled once: the callback finds its own flight.
TEST_F(CoinPorxyTest, ManyCoinsInTheAirEachLandOnce) {
    for (int i = 0; i < 40; ++i) {
        Throw();
    }
    EXPECT_EQ(pile->flyingList.size(), 40u);
    FramesUntilLanded(3);
    EXPECT_EQ(pile->coinInfoList.size() + pile->extraList.size() + pile->coinList.size(), 40u);
}

// Coins thrown from upper floors may come to rest on a ledge above the pile,
// or still be falling: a collection lifts every coin with a body.
TEST_F(CoinPorxyTest, CollectingLiftsCoinsRestingAboveThePileAndThoseStillFalling) {
    host::GameObject *ledge = host::Scene::Main().Create("Ledge");
    ledge->GetTransform().SetPosition(pileTop + glm::vec3(0, 2.0f, 0));
    auto *box = ledge->AddComponent<host::Collider>();
    box->shape = host::ColliderShape::Box;
    box->size = {2, 0.2f, 2};
    const glm::vec3 onLedge = pileTop + glm::vec3(0, 2.5f, 0);
    for (int i = 0; i < 5; ++i) {
        pile->GetCoin(onLedge + glm::vec3(0, 1.0f, 0), onLedge);
    }
    FramesUntilLanded(3);
    for (int i = 0; i < 120; ++i) {
        Frame();
    }
    ASSERT_EQ(pile->coinInfoList.size(), 5u);
    ASSERT_GT(pile->coinInfoList[0].Trans->Position().y, CoinPorxy::RESCUE_HEIGHT)
        << "they rest on the ledge";
    const glm::vec3 high = pileTop + glm::vec3(3.0f, 8.0f, 0);
    for (int i = 0; i < 2; ++i) {
        pile->GetCoin(high + glm::vec3(0, 1.0f, 0), high);
    }
    FramesUntilLanded(3);
    ASSERT_EQ(pile->coinInfoList.size(), 7u);
    const int bodies = host::PhysicsWorld::Main().BodyCount();

    pile->Collect();
    EXPECT_TRUE(pile->coinInfoList.empty());
    EXPECT_TRUE(pile->coinList.empty()) << "lifted as static coins";
    Step(1.0f / 60.0f);
    EXPECT_EQ(host::PhysicsWorld::Main().BodyCount(), bodies - 7);
    host::GameObject::Destroy(ledge);
}

// A player who collects every few seconds while the grinders keep throwing:
// each collection lifts the whole pile, bodies included, so the coins with a
// body (and the contacts between them) stay within one pile's worth, whatever
// the frame step.
TEST_F(CoinPorxyTest, CollectingOftenWhileCoinsArriveKeepsThePileBounded) {
    for (const float dt : {1.0f / 60.0f, 0.1f}) {
        SCOPED_TRACE(dt);
        const int bodiesBefore = host::PhysicsWorld::Main().BodyCount();
        int mostBodies = 0;
        float sinceThrow = 0, sinceCollect = 0;
        for (float t = 0; t < 12.0f; t += dt) {
            for (sinceThrow += dt; sinceThrow >= 0.05f; sinceThrow -= 0.05f) {
                Throw();
            }
            if ((sinceCollect += dt) >= 3.0f) {
                sinceCollect = 0;
                pile->Collect();
                EXPECT_TRUE(pile->landingList.empty());
                EXPECT_TRUE(pile->coinInfoList.empty()) << "a counted body outlived the collection";
                EXPECT_EQ(pile->curNum, 0);
            }
            Frame(dt);
            mostBodies = std::max(mostBodies, host::PhysicsWorld::Main().BodyCount() - bodiesBefore);
        }
        // Three seconds of throws at most (300 counted coins), plus the uncounted ones on their way down.
        EXPECT_LE(mostBodies, CoinPorxy::MAX_NUM);
        pile->Collect();
        StepFor(1.0f);
    }
}

} // namespace
