// Start-up loading of the sixteen shipped tables, and what the rows promise
// their readers.
#include "refdata/RefDataMgr.h"
#include "framework/ToolMgr.h"
#include "host/AssetRoot.h"
#include "host/GameTime.h"
#include "host/Log.h"
#include "host/Routine.h"
#include "host/Services.h"
#include "refdata/RefAchievement.h"
#include "refdata/RefBoost.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"
#include "refdata/RefFloor.h"
#include "refdata/RefMap.h"
#include "refdata/RefMission.h"
#include "refdata/RefProduct.h"
#include "refdata/RefShop.h"
#include "refdata/RefSpin.h"
#include "refdata/RefTipGift.h"
#include "refdata/RefTipGuide.h"
#include "refdata/RefTipNews.h"
#include "refdata/RefUnits.h"
#include "refdata/RefUpgrade.h"
#include "refdata/RefWorld.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using host::LogCapture;
using host::LogLevel;

namespace {

// The order is part of the test: entry i is compared with the log line at i + 1, so the names must
// stay in the order in which the loader reports its tables. Each name is also a file name,
// refdata/<name>.txt, which the tests below copy from.
const char *TABLES[] = {"floor",       "product", "units",    "world",   "map",  "ceo",
                        "ceoskill",    "boost",   "shop",     "mission", "spin", "upgrade",
                        "achievement", "tipgift", "tipguide", "tipnews"};

// Runs the loading routine to its end, a frame at a time; false if it never ends.
bool RunLoad() {
    auto &services = host::Services::Get();
    host::RoutineHandle h = services.Routines().Start(RefDataMgr::Instance().Init(), "load");
    // The cap of 100 frames, 1.6 seconds of game time, turns a routine that never finishes into a
    // failed test instead of a hang. The clock moves before each tick, so the routine sees a new
    // time whenever it resumes.
    for (int frame = 0; frame < 100 && services.Routines().IsRunning(h); ++frame) {
        services.Time().Advance(0.016f);
        services.Routines().Tick();
    }
    // Still running here means the cap was hit. Callers wrap this in ASSERT_TRUE, because checks
    // on half-loaded tables would mislead.
    return !services.Routines().IsRunning(h);
}

// Empties every record map, as at the start of a process.
void ClearAllTables() {
    // The maps are static members, shared by every test in the process, so rows from one load can
    // outlive it. A new record class needs its own line here, or its old rows can hide an empty
    // table.
    RefFloor::cacheMap.Clear();
    RefProduct::cacheMap.Clear();
    RefUnits::cacheMap.Clear();
    RefWorld::cacheMap.Clear();
    RefMap::cacheMap.Clear();
    RefCEO::cacheMap.Clear();
    RefCEOSkill::cacheMap.Clear();
    RefBoost::cacheMap.Clear();
    RefShop::cacheMap.Clear();
    RefMission::cacheMap.Clear();
    RefSpin::cacheMap.Clear();
    RefUpgrade::cacheMap.Clear();
    RefAchievement::cacheMap.Clear();
    RefTipGift::cacheMap.Clear();
    RefTipGuide::cacheMap.Clear();
    RefTipNews::cacheMap.Clear();
}

} // namespace

TEST(RefDataMgr, LoadsEveryShippedTableBetweenStartAndEnd) {
    // The capture has to exist before the load starts, since the lines it collects are the result
    // being tested.
    LogCapture log;
    ASSERT_TRUE(RunLoad());
    std::vector<std::string> info;
    for (const auto &line : log.Lines()) {
        if (line.level == LogLevel::Info) {
            info.push_back(line.text);
        }
    }
    // One start line, sixteen table lines and one end line make 18. The count is exact, so one
    // more Info line during loading fails the test too. It also guards the indexing of info below.
    ASSERT_EQ(info.size(), 18u);
    EXPECT_EQ(info.front(), "RefDataMgr Init Start!!!");
    EXPECT_EQ(info.back(), "RefDataMgr Init End!!!");
    for (size_t i = 0; i < 16; ++i) {
        std::string prefix = "LoadTable:<" + std::string(TABLES[i]) + "> end !!! cnt:";
        // Searching backwards from position 0 can only match at the very start, so the result is 0
        // when the line begins with the prefix and npos otherwise.
        ASSERT_EQ(info[i + 1].rfind(prefix, 0), 0u) << info[i + 1];
        // What follows the prefix is the row count, so a line ending in "cnt:250" yields 250. A
        // table that was read but gave no rows fails here.
        EXPECT_GT(std::stoi(info[i + 1].substr(prefix.size())), 0) << info[i + 1];
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "the shipped tables have no bad cells";
    // Ties the logged count to the map itself: the number must be the records stored, which would
    // differ from the rows read if two rows shared a key.
    EXPECT_EQ(info[1], "LoadTable:<floor> end !!! cnt:" + std::to_string(RefFloor::cacheMap.Size()));
}

TEST(RefDataMgr, AMissingTableLeavesItsMapEmptyAndLoadingGoesOn) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's
    // directories.
    fs::path dir = fs::temp_directory_path() / ("refdata_missing_" + std::to_string(::getpid()));
    fs::create_directories(dir / "refdata");
    // Kept so that the root can be put back at the end; the asset root is global, and later tests
    // read the shipped tables through it.
    std::string shipped = host::AssetRoot();
    for (const char *t : TABLES) {
        if (std::string(t) != "product") {
            fs::copy_file(fs::path(shipped) / "refdata" / (std::string(t) + ".txt"),
                          dir / "refdata" / (std::string(t) + ".txt"), fs::copy_options::overwrite_existing);
        }
    }
    host::SetAssetRoot(dir.string());
    // An earlier test in this process may have filled this map. Clearing it makes the emptiness
    // check below speak for this load alone.
    RefProduct::cacheMap.Clear();
    LogCapture log;
    ASSERT_TRUE(RunLoad());
    EXPECT_TRUE(log.Has(LogLevel::Error, "Failed Load_RefData from refdata/product"));
    // A table that fails to load still gets its normal end line, with a count of 0, so the log
    // keeps one line per table.
    EXPECT_TRUE(log.Has(LogLevel::Info, "LoadTable:<product> end !!! cnt:0"));
    EXPECT_TRUE(RefProduct::cacheMap.Empty());
    EXPECT_FALSE(RefTipNews::cacheMap.Empty());
    EXPECT_TRUE(log.Has(LogLevel::Info, "RefDataMgr Init End!!!"));
    // The root goes back before the directory is deleted, so it never points at a path that is
    // gone.
    host::SetAssetRoot(shipped);
    fs::remove_all(dir);
}

TEST(RefDataMgr, ATableTheGameNeedsWithoutRowsIsAnError) {
    // Each case empties one shipped table (its two header lines kept) or leaves it out.
    struct Case {
        const char *table;
        bool missing;
        bool required;
    };
    // Five tables are required: floor, product, units, world and map. The last two cases are the
    // counter-check: an empty tipnews or an absent ceo must not raise the "no rows" error.
    const Case cases[] = {{"floor", false, true}, {"product", true, true}, {"units", false, true},
                          {"world", false, true}, {"map", true, true},     {"tipnews", false, false},
                          {"ceo", true, false}};
    namespace fs = std::filesystem;
    std::string shipped = host::AssetRoot();
    for (const Case &c : cases) {
        fs::path dir = fs::temp_directory_path() / ("refdata_empty_" + std::to_string(::getpid()) + c.table);
        fs::create_directories(dir / "refdata");
        for (const char *t : TABLES) {
            fs::path to = dir / "refdata" / (std::string(t) + ".txt");
            fs::copy_file(fs::path(shipped) / "refdata" / (std::string(t) + ".txt"), to,
                          fs::copy_options::overwrite_existing);
            if (std::string(t) != c.table) {
                continue;
            }
            std::ifstream in(to);
            std::string comment, columns;
            // The two header lines must be read before the file is removed, as they are written
            // back for the cases that keep the file.
            std::getline(in, comment);
            std::getline(in, columns);
            in.close();
            fs::remove(to);
            // A file with only its headers loads without a read failure and gives zero rows. A
            // missing case skips this step, so the loader finds no file at all.
            if (!c.missing) {
                std::ofstream(to) << comment << "\n" << columns << "\n";
            }
        }
        host::SetAssetRoot(dir.string());
        // Without this, rows left from the previous case could stand in for the table emptied in
        // this one.
        ClearAllTables();
        LogCapture log;
        ASSERT_TRUE(RunLoad()) << c.table;
        std::string error =
            "LoadTable:<" + std::string(c.table) + "> has no rows; the game cannot run without it";
        // Compared with the flag rather than simply expected, so an optional table that does raise
        // the error fails as well.
        EXPECT_EQ(log.Has(LogLevel::Error, error), c.required) << c.table;
        // Only the emptied table is reported, and before the end line.
        EXPECT_EQ(log.Count(LogLevel::Error), (c.missing ? 1u : 0u) + (c.required ? 1u : 0u)) << c.table;
        EXPECT_EQ(log.Lines().back().text, "RefDataMgr Init End!!!") << c.table;
        host::SetAssetRoot(shipped);
        fs::remove_all(dir);
    }
}

TEST(ShippedTables, WorldsFactoriesAndFloorsFitTogether) {
    ASSERT_TRUE(RunLoad());
    // Both counters carry over from one world to the next, so the loop relies on the map being
    // walked in ascending index order.
    int expectWorld = 100;
    int nextFactory = 1;
    for (const auto &[index, world] : RefWorld::cacheMap) {
        EXPECT_EQ(index, expectWorld++) << "worlds are numbered from 100, consecutively";
        // Each world must start one past the previous world's last factory, which rules out gaps
        // and overlaps between worlds.
        EXPECT_EQ(world.StartFactory, nextFactory);
        EXPECT_FALSE(world.WorldName.empty());
        for (int f = world.StartFactory; f <= world.EndFactory; ++f) {
            const RefMap *map = RefMap::GetRef(f);
            ASSERT_NE(map, nullptr) << "factory " << f;
            EXPECT_FALSE(map->MapName.empty());
            // Ten consecutive floors per factory, all of the factory's animal.
            for (int pos = 1; pos <= 10; ++pos) {
                // Floor ids run on across factories: factory 3, position 4 is floor (3 - 1) * 10 +
                // 4 = 24.
                const RefFloor *floor = RefFloor::GetRef((f - 1) * 10 + pos);
                ASSERT_NE(floor, nullptr) << "factory " << f << " floor " << pos;
                EXPECT_EQ(floor->Factory, f);
                EXPECT_EQ(floor->FactoryType, map->FactoryType);
                // The two columns have different enum types, so they are compared by number.
                // Reordering one enum without the other breaks this.
                EXPECT_EQ(static_cast<int>(floor->ProductType), static_cast<int>(floor->FactoryType));
                EXPECT_GE(floor->GrindRate, 1);
            }
        }
        nextFactory = world.EndFactory + 1;
    }
    // After the loop nextFactory is one past the last factory, so this is ten floors for each
    // factory. It catches extra floor rows that the lookups above never ask for.
    EXPECT_EQ(RefFloor::cacheMap.Size(), static_cast<size_t>((nextFactory - 1) * 10));
    for (int lv = 1; lv <= 25; ++lv) {
        ASSERT_NE(RefProduct::GetRef(lv), nullptr) << lv;
        EXPECT_GT(RefProduct::GetRef(lv)->Speed, 0.0f);
    }
}

TEST(ShippedTables, CrossReferencesResolve) {
    ASSERT_TRUE(RunLoad());
    // Started after the load, so the error count at the end covers the lookups below and not the
    // loading.
    LogCapture log;
    for (const auto &[index, ceo] : RefCEO::cacheMap) {
        std::stringstream skills(ceo.Skills);
        std::string id;
        // Skills is a comma-separated list of ids: "3,7" gives lookups of 3 and 7. An empty cell
        // gives no ids and passes.
        while (std::getline(skills, id, ',')) {
            EXPECT_NE(RefCEOSkill::GetRef(std::stoi(id)), nullptr) << "CEO " << index;
        }
        EXPECT_GT(ceo.Probability, 0);
    }
    for (const auto &[id, item] : RefShop::cacheMap) {
        // Value has two meanings: for a boost item it is the key of a boost row, for other items a
        // number that must be positive.
        if (item.ItemType == ItemType::Boost) {
            EXPECT_NE(RefBoost::GetRef(item.Value), nullptr) << "shop item " << id;
        } else {
            EXPECT_GT(item.Value, 0);
        }
    }
    for (const auto &[id, mission] : RefMission::cacheMap) {
        EXPECT_GT(mission.Condition, 0);
        // A FactorId of 0 is exempt from the lookup; other values must name a row of the map
        // table.
        if (mission.FactorId != 0) {
            EXPECT_NE(RefMap::GetRef(mission.FactorId), nullptr);
        }
    }
    for (const auto &[id, a] : RefAchievement::cacheMap) {
        EXPECT_NE(RefWorld::GetRef(a.WorldID), nullptr);
        // The cast drops the fraction, so a condition of 5 at difficulty 0.3 gives 1 and passes,
        // while 3 at 0.3 gives 0.9, becomes 0 and fails.
        EXPECT_GE(static_cast<int>(a.Condition * a.Difficulty), 1) << "goals stay at least 1";
    }
    // Every boost timer has its row.
    for (const EnumMember &m : EnumInfo<BoostType>::MEMBERS) {
        bool found = false;
        // The search goes from enum member to rows, so a type may have several rows but not none.
        // Adding a BoostType member therefore requires a row in the table.
        for (const auto &[id, b] : RefBoost::cacheMap) {
            found = found || static_cast<int>(b.BoostType) == m.value;
        }
        EXPECT_TRUE(found) << m.name;
    }
    EXPECT_FALSE(RefSpin::cacheMap.Empty());
    EXPECT_FALSE(RefUpgrade::cacheMap.Empty());
    EXPECT_FALSE(RefTipGift::cacheMap.Empty());
    EXPECT_FALSE(RefTipGuide::cacheMap.Empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(ShippedTables, EveryFiniteAmountGetsASuffix) {
    ASSERT_TRUE(RunLoad());
    const ToolMgr &tool = ToolMgr::Instance();
    EXPECT_EQ(tool.ACNum(1000), "1K");
    EXPECT_EQ(tool.ACNum(1234567), "1.23M");
    EXPECT_EQ(tool.ACNum(5e9), "5B");
    EXPECT_EQ(tool.ACNum(1e12), "1T");
    // From here on the suffixes are letter pairs, and each further factor of 1000 moves to the
    // next one: 1e15 is aa, 1e18 is ab.
    EXPECT_EQ(tool.ACNum(1e15), "1aa");
    EXPECT_EQ(tool.ACNum(1e18), "1ab");
    LogCapture log;
    // Every power of 1000 up to the largest double prints short.
    for (double v = 1000; v < DBL_MAX / 1000; v *= 1000) {
        std::string text = tool.ACNum(v * 1.5);
        EXPECT_LE(text.size(), 6u) << text;
    }
    std::string top = tool.ACNum(DBL_MAX);
    // DBL_MAX is about 1.798e308, or 179.8 times 1e306, so the units table has to reach as far as
    // row 101. With three digits before the point only one decimal is shown.
    EXPECT_EQ(top, "179.8" + RefUnits::GetRef(101)->Part);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}
