// Every model the scene asks the pools for, against what the scene code binds
// in it: the factory and floor overlays' child lists (the same constants the
// overlay classes bind through), the floor's belt, grinder, route and coin
// points, the animals' animator parameters, the item looks, the coin bodies.
// Each model loads without an error line.
#include "scene/AnimationEvent.h"
#include "scene/ControlCheck.h"
#include "scene/FactoryUI.h"
#include "scene/FloorUI.h"
#include "scene/RotateProxy.h"

#include "app/GameTypes.h"
#include "common/ShippedColumns.h"
#include "host/AssetRoot.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/physics/Collider.h"
#include "host/physics/Rigidbody.h"
#include "host/render/MeshRenderer.h"
#include "host/scene/GameObject.h"
#include "host/scene/Transform.h"
#include "host/ui/Animator.h"
#include "host/ui/AnimatorController.h"
#include "host/ui/Canvas.h"
#include "host/ui/ParticleSystem.h"
#include "host/ui/TextMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

using host::GameObject;

namespace {

// Loads the models that the scene uses and checks that each has the children, components and
// animator parameters looked up in it by path. This helper reads a column of a shipped table, and
// many model names are built from such cells, so a row whose model is absent fails here. Load
// fetches a template and turns error lines into failures, and the yes-or-no helpers accept a
// missing object and answer false. Pointers that later lines follow are mostly guarded by ASSERT,
// while independent findings use EXPECT so that one run reports several of them.
std::vector<std::string> ColumnCells(const std::string &table, const std::string &column) {
    return ShippedColumnCells(table, column);
}

class ModelContract : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(host::AssetRoot().empty()) << "no shipped assets found";
        // Has to come before any load, so that the game's own components, such as AnimationEvent
        // and RotateProxy, can be created on the templates.
        RegisterGameTypes();
    }
    // The model, loaded with no error line.
    static std::shared_ptr<const GameObject> Load(const std::string &path) {
        // The capture must exist before the load starts, or the lines logged during it would be
        // missed.
        host::LogCapture log;
        std::shared_ptr<const GameObject> model = host::Resources::Get().LoadTemplate(path);
        for (const host::LogLine &line : log.Lines()) {
            // Reports each error line without stopping, and the model is returned even if it is
            // null; callers assert on it themselves.
            EXPECT_NE(line.level, host::LogLevel::Error) << path << ": " << line.text;
        }
        return model;
    }
    // False covers both a missing child and a child without the component, so a failure does not
    // tell which of the two it was.
    template <class T> static bool Has(const GameObject &root, const char *path) {
        const GameObject *child = root.Find(path);
        return child != nullptr && child->GetComponent<T>() != nullptr;
    }
    static bool WorldCanvas(const GameObject *o) {
        const host::Canvas *canvas = o != nullptr ? o->GetComponent<host::Canvas>() : nullptr;
        return canvas != nullptr && canvas->renderMode == host::RenderMode::WorldSpace;
    }
    // Asks whether the controller declares the parameter, not what its value is.
    static bool HasBool(const host::Animator *a, const std::string &name) {
        const host::AnimatorController *c = a != nullptr ? a->Controller() : nullptr;
        return c != nullptr && std::find(c->bools.begin(), c->bools.end(), name) != c->bools.end();
    }
    // Five consecutive floor IDs share one model. The integer division (id + 4) / 5 maps 1 to 5
    // onto Floor_1 and 6 to 10 onto Floor_2, and the set drops the repeats. A cell that is not a
    // number makes stoi throw.
    static std::set<std::string> FloorModels() {
        std::set<std::string> names;
        for (const std::string &cell : ColumnCells("floor", "FloorID")) {
            names.insert("Floor_" + std::to_string((std::stoi(cell) + 4) / 5));
        }
        return names;
    }
};

TEST_F(ModelContract, FactoriesHoldFloorsTheOverlayAndTheCoinPile) {
    // This name is put in by hand, so the size check below proves that the map table added at
    // least one other; an empty column would otherwise go unnoticed.
    std::set<std::string> names{"Factory_1_1"};
    for (const std::string &map : ColumnCells("map", "MapName")) {
        names.insert(map);
    }
    ASSERT_GE(names.size(), 2u);
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        auto factory = Load("Prefab/Factory/" + name);
        ASSERT_NE(factory, nullptr);
        for (const char *child : {"Floors", "FactoryUI", "Coin"}) {
            EXPECT_NE(factory->Find(child), nullptr) << child;
        }
        const GameObject *overlay = factory->Find("FactoryUI");
        // Asserted although the loop above looked for the same child, because EXPECT does not stop
        // the test and the next lines dereference the overlay.
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(WorldCanvas(overlay));
        ExpectControls(*overlay, FactoryUI::ChildControls());
        // The coins land on a static ground collider under the pile (coins settle below -2.7).
        std::vector<host::Collider *> colliders;
        factory->GetComponentsInChildren(colliders, true);
        // One plane is enough, and having no Rigidbody on its own object is what makes it static.
        const bool ground = std::any_of(colliders.begin(), colliders.end(), [](host::Collider *c) {
            return c->shape == host::ColliderShape::Plane &&
                   c->GetGameObject()->GetComponent<host::Rigidbody>() == nullptr;
        });
        EXPECT_TRUE(ground);
    }
}

TEST_F(ModelContract, FloorsHoldTheBeltGrinderRouteCoinPointsAndOverlay) {
    const std::set<std::string> names = FloorModels();
    // Pins the count so that a table read short can't pass by checking fewer models. With (id + 4)
    // / 5 and no gaps, 18 models mean a highest floor ID between 86 and 90.
    ASSERT_EQ(names.size(), 18u);
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        auto floor = Load("Prefab/Floor/" + name);
        ASSERT_NE(floor, nullptr);
        for (const char *child : {"StartPoint", "TargetPoint", "Product", "CoinPos", "EndPos"}) {
            EXPECT_NE(floor->Find(child), nullptr) << child;
        }
        EXPECT_TRUE(Has<host::Animator>(*floor, "coinCount"));
        EXPECT_TRUE(Has<host::Collider>(*floor, "road/Machine"));
        EXPECT_TRUE(Has<host::ParticleSystem>(*floor, "FX_fragments"));
        ASSERT_NE(floor->Find("SmashPos"), nullptr);
        EXPECT_EQ(floor->Find("SmashPos")->ChildCount(), 3);
        // The belt's build clip ends in the event the floor view waits for.
        const host::Animator *belt = floor->Find("road")->GetComponent<host::Animator>();
        ASSERT_NE(belt, nullptr);
        const host::AnimState *show = belt->Controller()->Find("Show");
        ASSERT_NE(show, nullptr);
        ASSERT_EQ(show->events.size(), 1u);
        EXPECT_EQ(show->events[0].name, "OnShowFinish");
        // The event sits exactly at the clip's length, so the view hears of a finished build only
        // when the whole clip has played.
        EXPECT_FLOAT_EQ(show->events[0].time, show->length);
        EXPECT_NE(floor->Find("road")->GetComponent<AnimationEvent>(), nullptr) << "no receiver of the event";

        const GameObject *overlay = floor->Find("road/productLineUI");
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(WorldCanvas(overlay));
        ExpectControls(*overlay, FloorUI::ChildControls());

        // Five step models, the first shown; every grinder part animates and has a part to pop.
        const GameObject *road = floor->Find("road");
        int steps = 0;
        for (int i = 0; i < road->ChildCount(); ++i) {
            const GameObject *step = road->GetChild(i);
            // The road also carries other children, such as Machine and productLineUI, so step
            // models are picked out by name.
            if (step->Name().find("level") == std::string::npos) {
                continue;
            }
            ++steps;
            // The counter has already been raised for this child, so the comparison is true for
            // the first step model alone: the order of the children decides which one must start
            // switched on.
            EXPECT_EQ(step->ActiveSelf(), steps == 1) << step->Name();
            ASSERT_NE(step->Find("plane"), nullptr);
            const GameObject *grinder = step->Find("Grinder");
            ASSERT_NE(grinder, nullptr);
            ASSERT_GT(grinder->ChildCount(), 0);
            // Every part is checked, not just the first, because the view sets the speed of all
            // animators under the grinder.
            for (int j = 0; j < grinder->ChildCount(); ++j) {
                EXPECT_NE(grinder->GetChild(j)->GetComponent<host::Animator>(), nullptr);
                EXPECT_NE(grinder->GetChild(j)->GetChild(0), nullptr);
            }
        }
        EXPECT_EQ(steps, 5);
        // The animal the floor view drives: its animator knows both parameters the game sets.
        const GameObject *animal = floor->Find("animal");
        ASSERT_NE(animal, nullptr);
        // Searched for in the whole subtree, since the animator may sit on a child of the animal
        // and not on its root.
        const host::Animator *anim = animal->GetComponentInChildren<host::Animator>(true);
        EXPECT_TRUE(HasBool(anim, "Eating"));
        EXPECT_TRUE(HasBool(anim, "IsIdle"));
    }
}

// Each step model is a size larger than the one before.
TEST_F(ModelContract, GrinderStepsGrowWithTheLevel) {
    auto floor = Load("Prefab/Floor/Floor_1");
    ASSERT_NE(floor, nullptr);
    // Starting from zero also demands a positive size of the first step. Each scale must then be
    // strictly larger, so two equal steps fail.
    float last = 0;
    for (int k = 0; k < 5; ++k) {
        // The paths run from level0 to level4: the number is the step index, not the floor's
        // level.
        const GameObject *grinder = floor->Find("road/level" + std::to_string(k) + "/Grinder");
        ASSERT_NE(grinder, nullptr) << k;
        const float scale = grinder->GetTransform().LocalScale().x;
        EXPECT_GT(scale, last) << k;
        last = scale;
    }
}

TEST_F(ModelContract, AnimalsItemsCoinsPopUpAndPortals) {
    for (const std::string &product : ColumnCells("floor", "ProductID")) {
        SCOPED_TRACE(product);
        // The folder is spelled "Modles" in the path the models are loaded by, so correcting it
        // here alone would make the loads fail.
        auto animal = Load("Prefab/Modles/Model_" + product);
        ASSERT_NE(animal, nullptr);
        const host::Animator *anim = animal->GetComponentInChildren<host::Animator>(true);
        EXPECT_TRUE(HasBool(anim, "Eating"));
        EXPECT_TRUE(HasBool(anim, "IsIdle"));
    }
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        auto item = Load("Prefab/Product/Product_" + std::to_string(n));
        ASSERT_NE(item, nullptr);
        // The looks hang under the item's first child. All three kinds must be present in every
        // item, because the belt view switches between them by name and leaves just the floor's
        // own kind on.
        const GameObject *look = item->GetChild(0);
        ASSERT_NE(look, nullptr);
        for (const char *kind : {"Egg", "Milk", "Wool"}) {
            EXPECT_NE(look->Find(kind), nullptr) << kind;
        }
    }
    // Flying and static coins have no body; the physical ones fall with continuous collision.
    for (const char *name : {"Coin", "Money"}) {
        auto coin = Load(std::string("Prefab/Coin/") + name);
        ASSERT_NE(coin, nullptr) << name;
        // The plain coin is searched through its whole subtree, while its "Rb" twin below must
        // have the body and the collider on the root object itself.
        EXPECT_EQ(coin->GetComponentInChildren<host::Rigidbody>(true), nullptr) << name;
        auto body = Load(std::string("Prefab/Coin/") + name + "Rb");
        ASSERT_NE(body, nullptr) << name;
        const host::Rigidbody *rb = body->GetComponent<host::Rigidbody>();
        ASSERT_NE(rb, nullptr) << name;
        // Continuous detection keeps a small, fast coin from passing through the thin ground plane
        // between two physics steps.
        EXPECT_EQ(rb->collisionDetection, host::CollisionDetection::Continuous) << name;
        EXPECT_NE(body->GetComponent<host::Collider>(), nullptr) << name;
    }
    auto popup = Load("Prefab/Particle/coinCount");
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->GetComponent<host::Animator>(), nullptr);
    EXPECT_TRUE(Has<host::TextMesh>(*popup, "Text"));
    // Each world row needs a portal of its own, named by the Index cell, so adding a world also
    // means adding a model.
    for (const std::string &world : ColumnCells("world", "Index")) {
        auto portal = Load("Prefab/Portal/Portal_" + world);
        ASSERT_NE(portal, nullptr) << world;
        std::vector<host::MeshRenderer *> meshes;
        portal->GetComponentsInChildren(meshes, true);
        EXPECT_GE(meshes.size(), 3u) << world;
        // The spinning part may sit at any depth; without a RotateProxy somewhere the portal would
        // have nothing to turn it.
        EXPECT_NE(portal->GetComponentInChildren<RotateProxy>(true), nullptr) << world;
    }
}

} // namespace
