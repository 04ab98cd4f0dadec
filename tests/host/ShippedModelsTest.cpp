// The model templates the factory scene asks for by name exist and hold the children the floor,
// factory, product and coin code looks up.
#include "host/AssetRoot.h"
#include "host/Resources.h"
#include "host/physics/PhysicsComponents.h"
#include "host/render/MeshRenderer.h"
#include "host/render/RenderComponents.h"
#include "host/scene/GameObject.h"
#include "host/ui/UiComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using host::GameObject;

namespace {

class ShippedModels : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(host::AssetRoot().empty());
        host::RegisterUiComponents();
        host::RegisterPhysicsComponents();
        host::RegisterRenderComponents();
    }
    static std::shared_ptr<const GameObject> Load(const std::string &path) {
        return host::Resources::Get().LoadTemplate(path);
    }
    // Counts the drawn primitives under an object (active or not).
    static int MeshCount(const GameObject &o) {
        std::vector<host::MeshRenderer *> meshes;
        o.GetComponentsInChildren(meshes, true);
        return static_cast<int>(meshes.size());
    }
};

} // namespace

// Every name the pools ask for: animals by product id, items by floor index, floors by
// ceil(FloorID / 5) for the shipped 90 floors, factories by map name and the fallback, portals
// by world, coins and bonus boxes.
TEST_F(ShippedModels, EveryRequestedModelExistsAndDrawsSomething) {
    std::vector<std::string> paths;
    for (int i = 1; i <= 30; ++i)
        paths.push_back("Prefab/Modles/Model_" + std::to_string(i));
    for (int i = 1; i <= 10; ++i)
        paths.push_back("Prefab/Product/Product_" + std::to_string(i));
    for (int i = 1; i <= 18; ++i)
        paths.push_back("Prefab/Floor/Floor_" + std::to_string(i));
    for (const char *name : {"Factory_Chicken", "Factory_Cow", "Factory_Sheep", "Factory_1_1"})
        paths.push_back(std::string("Prefab/Factory/") + name);
    for (int world = 100; world <= 102; ++world)
        paths.push_back("Prefab/Portal/Portal_" + std::to_string(world));
    for (const char *name : {"Coin/Coin", "Coin/Money", "Bonus/Bonus_1", "Bonus/Bonus_2", "Bonus/Bonus_3"})
        paths.push_back(std::string("Prefab/") + name);
    for (const auto &path : paths) {
        SCOPED_TRACE(path);
        auto model = Load(path);
        ASSERT_NE(model, nullptr);
        EXPECT_GE(MeshCount(*model), 2);
    }
}

TEST_F(ShippedModels, FloorModelsHoldTheBeltGrinderAndCoinPoints) {
    for (int n : {1, 7, 18}) {
        const std::string path = "Prefab/Floor/Floor_" + std::to_string(n);
        SCOPED_TRACE(path);
        auto floor = Load(path);
        ASSERT_NE(floor, nullptr);
        for (const char *child : {"coinCount", "StartPoint", "TargetPoint", "Product", "road", "CoinPos",
                                  "EndPos", "road/Machine", "SmashPos", "FX_fragments", "road/productLineUI",
                                  "road/productLineUI/btnUpgrade/Text", "road/productLineUI/fillBg/fill"}) {
            EXPECT_NE(floor->Find(child), nullptr) << child;
        }
        EXPECT_EQ(floor->Find("SmashPos")->ChildCount(), 3);
        // The grinder grows through five step models; each grinder part has a first child to pop.
        GameObject *road = floor->Find("road");
        int steps = 0;
        for (int i = 0; i < road->ChildCount(); ++i) {
            GameObject *step = road->GetChild(i);
            if (step->Name().find("level") == std::string::npos)
                continue;
            ++steps;
            ASSERT_NE(step->Find("plane"), nullptr);
            GameObject *grinder = step->Find("Grinder");
            ASSERT_NE(grinder, nullptr);
            ASSERT_GT(grinder->ChildCount(), 0);
            for (int j = 0; j < grinder->ChildCount(); ++j) {
                EXPECT_NE(grinder->GetChild(j)->GetChild(0), nullptr);
            }
            EXPECT_EQ(step->ActiveSelf(), steps == 1);
        }
        EXPECT_EQ(steps, 5);
    }
}

TEST_F(ShippedModels, FactoriesItemsAndAnimalsKeepTheirContracts) {
    for (const char *name : {"Factory_Chicken", "Factory_Cow", "Factory_Sheep", "Factory_1_1"}) {
        SCOPED_TRACE(name);
        auto factory = Load(std::string("Prefab/Factory/") + name);
        ASSERT_NE(factory, nullptr);
        for (const char *child : {"Floors", "FactoryUI", "Coin", "FactoryUI/Lock/btnUpgrade/Text"}) {
            EXPECT_NE(factory->Find(child), nullptr) << child;
        }
    }
    // A belt item's first child is the part the grinder shakes; it holds one look per product type.
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        auto item = Load("Prefab/Product/Product_" + std::to_string(n));
        ASSERT_NE(item, nullptr);
        GameObject *first = item->GetChild(0);
        ASSERT_NE(first, nullptr);
        for (const char *kind : {"Egg", "Milk", "Wool"}) {
            EXPECT_NE(first->Find(kind), nullptr) << kind;
        }
    }
    // Variants recolour their base: two animals of one kind differ in body colour.
    auto white = Load("Prefab/Modles/Model_1");
    auto golden = Load("Prefab/Modles/Model_10");
    ASSERT_NE(white, nullptr);
    ASSERT_NE(golden, nullptr);
    auto *a = white->Find("Body")->GetComponent<host::MeshRenderer>();
    auto *b = golden->Find("Body")->GetComponent<host::MeshRenderer>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a->color, b->color);
}
