/*
 * Runs the physics world over coins, grounds and rays and checks where bodies end up, which ones
 * sleep and which layers touch. Objects are created in the main scene with a Collider and, if they
 * should move, a Rigidbody; Step then simulates them and the results are read back from their
 * transforms. Scene and world are shared by the whole process, and the tests that count bodies or
 * shapes rely on exact numbers, so objects left over from another test would upset them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "host/Resources.h"
#include "host/physics/Collider.h"
#include "host/physics/PhysicsComponents.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/Rigidbody.h"
#include "host/render/RenderComponents.h"
#include "host/scene/GameObject.h"
#include "host/scene/Layers.h"
#include "host/scene/Scene.h"
#include "host/scene/Transform.h"
#include "host/ui/UiComponents.h"

namespace {

using host::Collider;
using host::ColliderShape;
using host::GameObject;
using host::PhysicsWorld;
using host::Rigidbody;

// Height of the ground's upper surface, which the box ground and the plane ground share, so one
// limit serves both.
constexpr float GROUND_TOP = -3.0f;

GameObject *MakeGround() {
    GameObject *ground = host::Scene::Main().Create("Ground");
    // A box is centred on its transform. With a height of 1, a centre at -3.5 puts the top at -3.
    ground->GetTransform().SetPosition({0, GROUND_TOP - 0.5f, 0});
    auto *c = ground->AddComponent<Collider>();
    c->shape = ColliderShape::Box;
    c->size = {20, 1, 20};
    return ground;
}

// A thin box, tilted so that it lands on an edge and has to tip over before it can rest.
GameObject *MakeCoin(const glm::vec3 &pos, int layer = host::Layers::DEFAULT) {
    GameObject *coin = host::Scene::Main().Create("CoinRb");
    coin->SetLayer(layer);
    coin->GetTransform().SetPosition(pos);
    coin->GetTransform().SetLocalEulerAngles({0, 0, -22});
    auto *c = coin->AddComponent<Collider>();
    c->shape = ColliderShape::Box; // a box coin costs half a cylinder's step
    c->size = {0.3f, 0.04f, 0.3f};
    auto *rb = coin->AddComponent<Rigidbody>();
    // At 60 steps a second, a coin 0.04 thick moves more than its own thickness per step once it
    // is faster than 2.4, so checking only the end positions could miss a contact.
    rb->collisionDetection = host::CollisionDetection::Continuous;
    return coin;
}

// The time is summed in floats, so rounding can add one step: one second is 60 or 61 steps of
// 1/60. Checks after it need a tolerance wider than one step's motion.
void StepSeconds(float seconds, float dt = 1.0f / 60.0f) {
    for (float t = 0; t < seconds; t += dt) {
        PhysicsWorld::Main().Step(dt);
    }
}

} // namespace

namespace {

// 300 of the game's own physical coins over a plane ground, five layers deep.
std::vector<GameObject *> DropTemplateCoins(float throwSpeed) {
    // The component types are registered before the template is loaded and instantiated; the loop
    // below uses the coin's Rigidbody without a null check.
    host::RegisterUiComponents();
    host::RegisterRenderComponents();
    host::RegisterPhysicsComponents();
    std::vector<GameObject *> coins;
    auto tmpl = host::Resources::Get().LoadTemplate("Prefab/Coin/CoinRb");
    if (!tmpl) {
        // An ASSERT cannot be used in a function that returns a value, so this records the failure
        // and returns an empty list. The callers' check for 300 coins then ends the test.
        ADD_FAILURE() << "no Prefab/Coin/CoinRb";
        return coins;
    }
    GameObject *ground = host::Scene::Main().Create("Ground");
    // A plane's surface lies at its transform, so it needs no half-height offset as the box ground
    // does.
    ground->GetTransform().SetPosition({0, GROUND_TOP, 0});
    ground->AddComponent<Collider>()->shape = ColliderShape::Plane;
    for (int i = 0; i < 300; ++i) {
        GameObject *coin = GameObject::Instantiate(*tmpl);
        // Ten columns by six rows make a layer of 60. Coin 137 gets column 7, row 1, layer 2,
        // which puts it at x 0.85, y -1.2, z -0.55.
        int col = i % 10, row = (i / 10) % 6, layer = i / 60;
        coin->GetTransform().SetPosition({col * 0.35f - 1.6f, -2.0f + layer * 0.4f, row * 0.35f - 0.9f});
        coin->GetTransform().SetLocalEulerAngles({0, 0, -22});
        coin->GetComponent<Rigidbody>()->SetVelocity({0, -throwSpeed, 0});
        coins.push_back(coin);
    }
    return coins;
}

// Compares the coin's centre with the surface. A resting coin has its centre slightly above, so a
// coin that counts here has sunk in by half or more, or fallen through.
int CountBelowGround(const std::vector<GameObject *> &coins) {
    int below = 0;
    for (GameObject *coin : coins) {
        below += coin->GetTransform().Position().y < GROUND_TOP ? 1 : 0;
    }
    return below;
}

} // namespace

TEST(PhysicsTest, ThreeHundredOfTheGamesCoinsSettleOnThePlaneGroundAndSleep) {
    std::vector<GameObject *> coins = DropTemplateCoins(0.0f);
    ASSERT_EQ(coins.size(), 300u);
    StepSeconds(8.0f);
    EXPECT_EQ(CountBelowGround(coins), 0);
    // Leaves room for a few coins still rocking on the pile; the point is that most of the 300
    // sleep.
    EXPECT_LT(PhysicsWorld::Main().AwakeBodyCount(), 30);
}

TEST(PhysicsTest, ThreeHundredCoinsThrownHardNeverTunnelThroughTheGround) {
    // The lowest layer starts 1 above the ground and so arrives after about four steps, the top
    // layer at -0.4 after about ten. Two seconds cover the impact of the whole pile.
    std::vector<GameObject *> coins = DropTemplateCoins(15.0f); // 25 cm a frame, four coins thick
    ASSERT_EQ(coins.size(), 300u);
    StepSeconds(2.0f);
    EXPECT_EQ(CountBelowGround(coins), 0);
}

TEST(PhysicsTest, ThreeHundredCoinsDroppedOnTheGroundAllRestAboveIt) {
    MakeGround();
    std::vector<GameObject *> coins;
    for (int i = 0; i < 300; ++i) {
        // Thrown onto a 3.5 x 2 pile, layer over layer, tilted as they leave the chute.
        int col = i % 10, row = (i / 10) % 6, layer = i / 60;
        glm::vec3 pos{col * 0.35f - 1.6f, -2.0f + layer * 0.4f, row * 0.35f - 0.9f};
        GameObject *coin = MakeCoin(pos);
        // The force lasts one step and is only a nudge: with mass 1, 0.3 / 60 adds 0.005 to the
        // sideways speed.
        coin->GetComponent<Rigidbody>()->AddForce({0.3f, -1.0f, -0.2f});
        coins.push_back(coin);
    }
    StepSeconds(12.0f);
    int below = 0;
    float fastest = 0;
    for (GameObject *coin : coins) {
        below += coin->GetTransform().Position().y < GROUND_TOP ? 1 : 0;
        // Keeps the highest speed of the pile, so a single coin still on the move is enough to
        // fail the test.
        fastest = std::max(fastest, glm::length(coin->GetComponent<Rigidbody>()->Velocity()));
    }
    EXPECT_EQ(below, 0);
    EXPECT_LT(fastest, 0.5f); // resting, not still falling or bouncing
    // Settled coins sleep, so a resting pile costs little.
    EXPECT_LT(PhysicsWorld::Main().AwakeBodyCount(), 30);
}

TEST(PhysicsTest, ASettledLayerOfCoinsFallsAsleep) {
    MakeGround();
    for (int i = 0; i < 60; ++i) {
        // Coins 0.3 wide at a spacing of 0.35 leave gaps of 0.05, so they settle side by side
        // instead of on top of one another.
        MakeCoin({(i % 10) * 0.35f - 1.6f, -2.5f, (i / 10) * 0.35f - 0.9f});
    }
    StepSeconds(1.0f);
    // Shows that the 60 bodies exist and start awake. Without this, the zero below would also pass
    // in a world with no bodies.
    EXPECT_EQ(PhysicsWorld::Main().AwakeBodyCount(), 60);
    StepSeconds(4.0f);
    EXPECT_EQ(PhysicsWorld::Main().AwakeBodyCount(), 0);
}

TEST(PhysicsTest, ExtraCoinLayerFallsThroughPileAndGround) {
    MakeGround();
    GameObject *counted = MakeCoin({0, -2.5f, 0});
    // Starts straight above the counted coin, so it has to pass through both that coin and the
    // ground.
    GameObject *extra = MakeCoin({0, -1.5f, 0}, host::Layers::EXTRA_COIN);
    StepSeconds(2.0f);
    EXPECT_GT(counted->GetTransform().Position().y, GROUND_TOP);
    EXPECT_LT(extra->GetTransform().Position().y, -3.7f);
    // The test does not set this pair itself: it has to be off in the matrix already.
    EXPECT_FALSE(PhysicsWorld::Main().LayersCollide(host::Layers::EXTRA_COIN, host::Layers::DEFAULT));
    EXPECT_TRUE(PhysicsWorld::Main().LayersCollide(host::Layers::DEFAULT, host::Layers::DEFAULT));
}

TEST(PhysicsTest, LayerMatrixByName) {
    PhysicsWorld &w = PhysicsWorld::Main();
    EXPECT_TRUE(w.SetLayerCollision("ExtraCoin", "Default", true));
    EXPECT_TRUE(w.LayersCollide(host::Layers::DEFAULT, host::Layers::EXTRA_COIN));
    // Setting a pair in one order has to hold in the other order too.
    EXPECT_TRUE(w.LayersCollide(host::Layers::EXTRA_COIN, host::Layers::DEFAULT));
    // An unknown layer name is reported by the return value and must leave the named layer's own
    // entries alone.
    EXPECT_FALSE(w.SetLayerCollision("NoSuchLayer", "Default", false));
    EXPECT_TRUE(w.LayersCollide(host::Layers::DEFAULT, host::Layers::DEFAULT));
}

TEST(PhysicsTest, LayerChangeTakesEffectAtNextStep) {
    MakeGround();
    GameObject *coin = MakeCoin({0, -1.0f, 0}, host::Layers::EXTRA_COIN);
    // This step gives the coin a body on the old layer, so the change below has to reach a body
    // that already exists. On the old layer the coin would drop through the ground.
    PhysicsWorld::Main().Step(1.0f / 60.0f);
    coin->SetLayer(host::Layers::DEFAULT); // after a collection, an uncounted coin joins the pile
    StepSeconds(2.0f);
    EXPECT_GT(coin->GetTransform().Position().y, GROUND_TOP);
}

TEST(PhysicsTest, VelocityForceAndTeleport) {
    GameObject *coin = MakeCoin({0, 10, 0});
    auto *rb = coin->GetComponent<Rigidbody>();
    // Without gravity the height must stay at 10, and x is simply speed times time.
    rb->SetUseGravity(false);
    rb->SetVelocity({1, 0, 0});
    StepSeconds(1.0f);
    EXPECT_NEAR(coin->GetTransform().Position().x, 1.0f, 0.05f);
    EXPECT_NEAR(coin->GetTransform().Position().y, 10.0f, 1e-3f);

    // Moving the transform teleports the body; the game copies a flying coin's pose this way.
    coin->GetTransform().SetPosition({5, 5, 5});
    // Speed left over from the first half would move x by 1/60, about 0.017, which is more than
    // the tolerance below.
    rb->SetVelocity({0, 0, 0});
    rb->AddForce({0, 60, 0}); // one frame of force: dv = F * dt / m = 1
    PhysicsWorld::Main().Step(1.0f / 60.0f);
    EXPECT_NEAR(rb->Velocity().y, 1.0f, 1e-3f);
    EXPECT_NEAR(coin->GetTransform().Position().x, 5.0f, 1e-3f);
    // If the force were still applied, this step would bring the speed to 2.
    PhysicsWorld::Main().Step(1.0f / 60.0f);
    EXPECT_NEAR(rb->Velocity().y, 1.0f, 1e-3f); // a Force acts for one step only
}

TEST(PhysicsTest, DisabledObjectLeavesTheWorldAndComesBackWhereItIsPut) {
    GameObject *coin = MakeCoin({0, 0, 0});
    PhysicsWorld::Main().Step(1.0f / 60.0f);
    EXPECT_EQ(PhysicsWorld::Main().BodyCount(), 1);
    coin->SetActive(false); // back to the pool
    // The body has to be gone as soon as the object is switched off, without waiting for a step.
    EXPECT_EQ(PhysicsWorld::Main().BodyCount(), 0);
    coin->GetTransform().SetPosition({3, 2, 1});
    coin->SetActive(true);
    // A step of zero length brings the world up to date without moving anything, so the new
    // position can be compared almost exactly.
    PhysicsWorld::Main().Step(0.0f);
    EXPECT_EQ(PhysicsWorld::Main().BodyCount(), 1);
    EXPECT_NEAR(coin->GetTransform().Position().x, 3.0f, 1e-5f);
    host::GameObject::Destroy(coin);
    EXPECT_EQ(PhysicsWorld::Main().BodyCount(), 0);
}

TEST(PhysicsTest, RaycastHitsStaticGround) {
    MakeGround();
    // The ground has no Rigidbody. The zero-length step brings its collider into the world before
    // the ray is cast.
    PhysicsWorld::Main().Step(0.0f);
    host::RaycastHit hit;
    ASSERT_TRUE(PhysicsWorld::Main().Raycast({0, 10, 0}, {0, -1, 0}, 100.0f, hit));
    EXPECT_NEAR(hit.point.y, GROUND_TOP, 1e-3f);
    // From y = 10 down to -3 is 13. The ray pointing up at the end starts above the ground and
    // finds nothing.
    EXPECT_NEAR(hit.distance, 13.0f, 1e-3f);
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Ground");
    EXPECT_FALSE(PhysicsWorld::Main().Raycast({0, 10, 0}, {0, 1, 0}, 100.0f, hit));
}

TEST(PhysicsTest, ANonFinitePoseIsRefusedAndNothingBreaks) {
    MakeGround();
    GameObject *coin = MakeCoin({0, 0, 0});
    PhysicsWorld::Main().Step(1.0f / 60.0f);
    coin->GetTransform().SetPosition({std::nanf(""), 1.0f, 0.0f});
    // Covers the second way in: this coin has a bad pose before it has ever been stepped, while
    // the first one is moved to NaN after it has a body.
    GameObject *fresh = MakeCoin({std::numeric_limits<float>::infinity(), 0, 0});
    StepSeconds(1.0f);
    for (GameObject *o : {coin, fresh}) {
        glm::vec3 p = o->GetTransform().Position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << o->Name();
    }
    host::RaycastHit hit;
    // Cast at x = 5, z = 5: within the 20 by 20 ground and away from the coins' starting column.
    EXPECT_TRUE(PhysicsWorld::Main().Raycast({5, 10, 5}, {0, -1, 0}, 100.0f, hit)); // the world still answers
}

// Coins reused from the pool under a parent whose scale is a rounding error off
// share one shape: the cache does not grow with every landed coin.
TEST(PhysicsTest, BodiesOfTheSameSizeShareOneShapeThroughRoundingNoise) {
    GameObject *parent = host::Scene::Main().Create("Pile");
    GameObject *coin = MakeCoin({0, 0, 0});
    coin->SetParent(parent);
    PhysicsWorld::Main().Step(1.0f / 60.0f);
    const int shapes = PhysicsWorld::Main().ShapeCount();
    for (int i = 1; i <= 50; ++i) {
        coin->SetActive(false);
        // The scale changes while the coin is switched off, so coming back has to find a shape for
        // the slightly different size. The largest error is 50 * 1e-7, or 0.000005.
        parent->GetTransform().SetLocalScale(glm::vec3(1.0f + static_cast<float>(i) * 1e-7f));
        coin->SetActive(true);
        PhysicsWorld::Main().Step(1.0f / 60.0f);
    }
    EXPECT_EQ(PhysicsWorld::Main().ShapeCount(), shapes);
    parent->GetTransform().SetLocalScale(glm::vec3(2.0f)); // a real size change still gets its own shape
    // Switching the coin off and on makes it rejoin at the doubled size. Exactly one new shape is
    // expected, so the old one stays in the count.
    coin->SetActive(false);
    coin->SetActive(true);
    PhysicsWorld::Main().Step(1.0f / 60.0f);
    EXPECT_EQ(PhysicsWorld::Main().ShapeCount(), shapes + 1);
    host::GameObject::Destroy(parent);
}
