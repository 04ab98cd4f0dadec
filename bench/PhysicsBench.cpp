// One physics step of the coin pile: 300 coins falling onto the ground and
// piling up (all awake), and the settled pile (mostly sleeping).
#include <benchmark/benchmark.h>

#include "host/AssetRoot.h"
#include "host/Resources.h"
#include "host/physics/Collider.h"
#include "host/physics/PhysicsComponents.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/Rigidbody.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/scene/Transform.h"

namespace {

using namespace host;

// A fixed step of 1/60 s, so the 120 iterations registered for the falling runs cover 2 simulated
// seconds.
constexpr float DT = 1.0f / 60.0f;

// Coins thrown onto a 3.5 x 2 pile, five layers deep, none overlapping at the start.
glm::vec3 CoinStart(int i) {
    // Ten columns by six rows make a layer of 60, so 300 coins fill layers 0 to 4. Coin 75 gets
    // column 5, row 1, layer 1 and starts at (0.15, -2.2, -0.55).
    int col = i % 10, row = (i / 10) % 6, layer = i / 60;
    return {col * 0.35f - 1.6f, -2.5f + layer * 0.3f, row * 0.35f - 0.9f};
}

void BuildPile(ColliderShape shape, int count) {
    Scene::Main().Clear();
    PhysicsWorld::Main().Step(0.0f);
    GameObject *ground = Scene::Main().Create("Ground");
    ground->GetTransform().SetPosition({0, -3.5f, 0});
    auto *gc = ground->AddComponent<Collider>();
    gc->size = {20, 1, 20};
    for (int i = 0; i < count; ++i) {
        GameObject *coin = Scene::Main().Create("CoinRb");
        coin->GetTransform().SetPosition(CoinStart(i));
        // Tilted by 22 degrees, a coin 0.3 wide and 0.04 thick spans about 0.29 across and 0.15
        // upwards, within the 0.35 and 0.3 spacing of CoinStart.
        coin->GetTransform().SetLocalEulerAngles({0, 0, -22});
        auto *c = coin->AddComponent<Collider>();
        c->shape = shape;
        // Radius and height describe the cylinder, size the box. Keep them in step (0.3 is twice
        // 0.15), or the two shapes no longer compare like for like.
        c->radius = 0.15f;
        c->height = 0.04f;
        c->size = {0.3f, 0.04f, 0.3f};
        auto *rb = coin->AddComponent<Rigidbody>();
        rb->collisionDetection = CollisionDetection::Continuous;
    }
}

// One step per iteration over the first two seconds of a fresh pile: everything falls and collides.
void StepWhileFalling(benchmark::State &state, ColliderShape shape) {
    BuildPile(shape, 300);
    for (auto _ : state) {
        PhysicsWorld::Main().Step(DT);
    }
    // Read once after the loop, so it gives the bodies awake after the last step, not an average.
    state.counters["awake"] = PhysicsWorld::Main().AwakeBodyCount();
}

void BM_PhysicsStep300CoinsFallingBox(benchmark::State &state) {
    StepWhileFalling(state, ColliderShape::Box);
}
void BM_PhysicsStep300CoinsFallingCylinder(benchmark::State &state) {
    StepWhileFalling(state, ColliderShape::Cylinder);
}

void BM_PhysicsStep300CoinsSettled(benchmark::State &state) {
    BuildPile(ColliderShape::Box, 300);
    // 600 untimed steps give the pile 10 simulated seconds to come to rest before timing starts.
    for (int i = 0; i < 600; ++i) {
        PhysicsWorld::Main().Step(DT);
    }
    for (auto _ : state) {
        PhysicsWorld::Main().Step(DT);
    }
    state.counters["awake"] = PhysicsWorld::Main().AwakeBodyCount();
}

// The game's own physical coin template, 300 of them falling onto a plane ground.
void BM_PhysicsStep300CoinRbTemplatesFalling(benchmark::State &state) {
    Scene::Main().Clear();
    RegisterPhysicsComponents();
    SetAssetRoot(STACKYARD_BINARY_DIR "/assets");
    auto tmpl = Resources::Get().LoadTemplate("Prefab/Coin/CoinRb");
    if (!tmpl) {
        // SkipWithError does not leave the function; without the return the null template would be
        // dereferenced below.
        state.SkipWithError("no Prefab/Coin/CoinRb template");
        return;
    }
    GameObject *ground = Scene::Main().Create("Ground");
    ground->GetTransform().SetPosition({0, -3.0f, 0});
    ground->AddComponent<Collider>()->shape = ColliderShape::Plane;
    for (int i = 0; i < 300; ++i) {
        // Collider and body settings come from the template here, so editing the asset changes
        // what is measured.
        GameObject *coin = GameObject::Instantiate(*tmpl);
        coin->GetTransform().SetPosition(CoinStart(i));
        coin->GetTransform().SetLocalEulerAngles({0, 0, -22});
    }
    for (auto _ : state) {
        PhysicsWorld::Main().Step(DT);
    }
    state.counters["awake"] = PhysicsWorld::Main().AwakeBodyCount();
}

} // namespace

// The count is fixed because each iteration advances the same pile: more steps would mix in later,
// calmer ones and shift the mean.
BENCHMARK(BM_PhysicsStep300CoinRbTemplatesFalling)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK(BM_PhysicsStep300CoinsFallingBox)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK(BM_PhysicsStep300CoinsFallingCylinder)->Unit(benchmark::kMillisecond)->Iterations(120);
// With no fixed count the library may call the function several times while choosing one, and each
// call builds and settles the pile again.
BENCHMARK(BM_PhysicsStep300CoinsSettled)->Unit(benchmark::kMillisecond);
