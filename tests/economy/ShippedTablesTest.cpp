// The shipped balance rows keep the promises the economy relies on, and the
// balance tool prints its report from them.
#include "economy/BoostMgr.h"
#include "economy/FactoryMgr.h"
#include "host/MemoryStore.h"
#include "host/Routine.h"
#include "host/Services.h"
#include "refdata/RefBoost.h"
#include "refdata/RefDataMgr.h"
#include "refdata/RefFloor.h"
#include "refdata/RefMap.h"
#include "refdata/RefProduct.h"
#include "refdata/RefWorld.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ShippedTablesTest : ::testing::Test {
    void SetUp() override {
        host::Services::Get().SetStore(std::make_unique<host::MemoryStore>());
        host::RoutineRunner &routines = host::Services::Get().Routines();
        host::RoutineHandle load = routines.Start(RefDataMgr::Instance().Init());
        for (int i = 0; i < 100 && routines.IsRunning(load); ++i) {
            routines.Tick();
        }
        ASSERT_FALSE(RefFloor::cacheMap.Empty());
    }
};

} // namespace

TEST_F(ShippedTablesTest, ThreeWorldsOfThreeFactoriesOfTenFloors) {
    ASSERT_EQ(RefWorld::cacheMap.Size(), 3u);
    int expectedIndex = 100;
    for (const auto &[key, world] : RefWorld::cacheMap) {
        EXPECT_EQ(world.Index, expectedIndex++);
        EXPECT_EQ(world.EndFactory - world.StartFactory, 2);
        EXPECT_FALSE(world.WorldName.empty());
        for (int f = world.StartFactory; f <= world.EndFactory; ++f) {
            ASSERT_NE(RefMap::cacheMap.Find(f), nullptr) << f;
        }
    }
    EXPECT_EQ(RefFloor::cacheMap.Size(), 90u);
    for (const auto &[id, floor] : RefFloor::cacheMap) {
        EXPECT_EQ(floor.Factory, (id - 1) / 10 + 1) << id;
        EXPECT_GE(floor.GrindRate, 1) << id;
        EXPECT_GE(floor.UnlockTime, 0) << id;
        EXPECT_NE(floor.FactoryType, FactoryType{}) << id;
    }
    for (int lv = 1; lv <= 25; ++lv) {
        const RefProduct *p = RefProduct::cacheMap.Find(lv);
        ASSERT_NE(p, nullptr) << lv;
        EXPECT_GT(p->Speed, 0) << lv;
    }
}

TEST_F(ShippedTablesTest, EachWorldStartsWithAFreeInstantFloor) {
    FactoryMgr::Instance().Init();
    for (const auto &[key, world] : RefWorld::cacheMap) {
        const RefFloor *first = RefFloor::GetRef((world.StartFactory - 1) * 10 + 1);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->UnlockTime, 0) << world.Index;
    }
    EXPECT_EQ(FactoryMgr::Instance().GetFacotryInfoFromID(1)->FloorDic().front()->GetUnlockCost(), 0);
}

TEST_F(ShippedTablesTest, NineBoostTypesWithDistinctMultipliers) {
    std::set<BoostType> types;
    std::set<float> multiples;
    for (const auto &[key, row] : RefBoost::cacheMap) {
        types.insert(row.BoostType);
        multiples.insert(row.Multiple);
        EXPECT_GT(row.Time, 0);
    }
    EXPECT_EQ(types.size(), 9u);
    EXPECT_EQ(multiples.size(), RefBoost::cacheMap.Size());
}

TEST(BalanceTool, PrintsTheFloorTableAndTheSession) {
    std::string tool = std::string(STACKYARD_BINARY_DIR) + "/tools/balance";
    if (!std::filesystem::exists(tool)) {
        GTEST_SKIP() << "tool not built";
    }
    FILE *pipe = popen((tool + " --hours 0.25 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) {
        out.append(buf, n);
    }
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_NE(out.find("gain/item  L1 / L10 / L25"), std::string::npos);
    EXPECT_NE(out.find("\n90 "), std::string::npos);
    EXPECT_NE(out.find("longest wait between purchases in the first 10 minutes"), std::string::npos);
    EXPECT_EQ(out.find("[error]"), std::string::npos);
    // The diamond figures: every shop item priced per diamond, sources and sinks.
    EXPECT_NE(out.find("1-Day Time Warp"), std::string::npos);
    EXPECT_NE(out.find("s/diamond"), std::string::npos);
    EXPECT_NE(out.find("Diamond sources: story missions"), std::string::npos);
    EXPECT_NE(out.find("Diamond sinks: CEO hires "), std::string::npos);

    // Both tables line up: in the floor table every separator sits where the header's
    // does (and the level columns where the first row's do); in the session table
    // every cell starts where its column's title starts.
    std::vector<std::string> lines;
    std::istringstream text(out);
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    auto positions = [](const std::string &line, char c) {
        std::vector<size_t> at;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == c) {
                at.push_back(i);
            }
        }
        return at;
    };
    auto starts = [](const std::string &line) {
        std::vector<size_t> at;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] != ' ' && (i == 0 || line[i - 1] == ' ')) {
                at.push_back(i);
            }
        }
        return at;
    };
    size_t floorHeader = 1, sessionHeader = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("floor factory", 0) == 0) {
            sessionHeader = i;
        }
    }
    ASSERT_EQ(lines[floorHeader].rfind("floor", 0), 0u) << out;
    ASSERT_GT(sessionHeader, floorHeader) << out;
    size_t rows = 0;
    for (size_t i = floorHeader + 1; i < lines.size() && !lines[i].empty(); ++i, ++rows) {
        EXPECT_EQ(positions(lines[i], '|'), positions(lines[floorHeader], '|')) << lines[i];
        EXPECT_EQ(positions(lines[i], '/'), positions(lines[floorHeader + 1], '/')) << lines[i];
    }
    EXPECT_GE(rows, 90u);
    rows = 0;
    for (size_t i = sessionHeader + 1; i < lines.size() && !lines[i].empty(); ++i, ++rows) {
        EXPECT_EQ(starts(lines[i]), starts(lines[sessionHeader])) << lines[i];
    }
    EXPECT_GE(rows, 2u);
}

TEST_F(ShippedTablesTest, FloorPricesClimbFasterThanTheirIncomeWithinEveryFactory) {
    // Income rises tenfold a floor; GrindRate rising on top of that (doubling on average) keeps
    // each floor dearer than the prestiged floors below earn, so cash, not taps, sets the pace.
    // The first floor stays at 1: its first level, 120, is the longest wait of the first minutes.
    EXPECT_EQ(RefFloor::GetRef(1)->GrindRate, 1);
    for (const auto &[id, floor] : RefFloor::cacheMap) {
        if (id % 10 != 1) {
            const RefFloor *below = RefFloor::GetRef(id - 1);
            ASSERT_NE(below, nullptr) << id;
            EXPECT_GE(floor.GrindRate, below->GrindRate) << id;
        } else if (const RefFloor *top = RefFloor::GetRef(id + 9)) {
            EXPECT_GE(top->GrindRate, 512 * floor.GrindRate) << floor.Factory;
        }
    }
    // Each world's factories start no cheaper than the one before them in that world.
    for (const auto &[key, world] : RefWorld::cacheMap) {
        for (int f = world.StartFactory + 1; f <= world.EndFactory; ++f) {
            EXPECT_GE(RefFloor::GetRef((f - 1) * 10 + 1)->GrindRate,
                      RefFloor::GetRef((f - 2) * 10 + 1)->GrindRate)
                << f;
        }
    }
}
