// The model templates the factory scene asks for by name exist and hold the children the floor,
// factory, product and coin code looks up.
#include "common/ShippedColumns.h"
#include "host/AssetRoot.h"
#include "host/Resources.h"
#include "host/physics/PhysicsComponents.h"
#include "host/render/MeshRenderer.h"
#include "host/render/RenderComponents.h"
#include "host/scene/GameObject.h"
#include "host/ui/Animator.h"
#include "host/ui/TextMesh.h"
#include "host/ui/UiComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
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
    static std::vector<std::string> ColumnCells(const std::string &table, const std::string &column) {
        return ShippedColumnCells(table, column);
    }
    // Counts the drawn primitives under an object (active or not).
    static int MeshCount(const GameObject &o) {
        std::vector<host::MeshRenderer *> meshes;
        o.GetComponentsInChildren(meshes, true);
        return static_cast<int>(meshes.size());
    }
};

} // namespace

// Every model the shipped tables lead the scene to ask the pools for: an animal per product id,
// a floor per ceil(FloorID / 5), a belt item per floor position, a factory per map name (and the
// fallback), a portal per world; plus the coins and the bonus boxes.
TEST_F(ShippedModels, EveryModelTheTablesLeadToExistsAndDrawsSomething) {
    std::set<std::string> paths = {
        "Prefab/Factory/Factory_1_1", "Prefab/Coin/Coin",     "Prefab/Coin/Money",    "Prefab/Coin/CoinRb",
        "Prefab/Coin/MoneyRb",        "Prefab/Bonus/Bonus_1", "Prefab/Bonus/Bonus_2", "Prefab/Bonus/Bonus_3"};
    const std::vector<std::string> floorIds = ColumnCells("floor", "FloorID");
    ASSERT_FALSE(floorIds.empty());
    for (const auto &cell : floorIds) {
        const int id = std::stoi(cell);
        const int position = id % 10 == 0 ? 10 : id % 10;
        paths.insert("Prefab/Floor/Floor_" + std::to_string((id + 4) / 5));
        paths.insert("Prefab/Product/Product_" + std::to_string(position));
    }
    for (const auto &product : ColumnCells("floor", "ProductID"))
        paths.insert("Prefab/Modles/Model_" + product);
    for (const auto &map : ColumnCells("map", "MapName"))
        paths.insert("Prefab/Factory/" + map);
    for (const auto &world : ColumnCells("world", "Index"))
        paths.insert("Prefab/Portal/Portal_" + world);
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
    // The earn pop-up is a 3D text that its animator pops and fades.
    auto popup = Load("Prefab/Particle/coinCount");
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->GetComponent<host::Animator>(), nullptr);
    ASSERT_NE(popup->Find("Text"), nullptr);
    EXPECT_NE(popup->Find("Text")->GetComponent<host::TextMesh>(), nullptr);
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
