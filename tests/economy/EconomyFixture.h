/*
 * Gives economy tests a world whose results can be worked out by hand. SetUp puts a fake clock and
 * an empty store into the shared services and then loads the table texts; it does not start the
 * managers, so a derived fixture or a test calls InitManagers once its tables are in place. From
 * then on Frame drives game time, managers and routines, while the wall clock is moved separately
 * through the clock pointer. Tables, services and managers are shared by the whole process, so
 * what one test loads stays until it is replaced.
 */
#pragma once
// A small world for economy tests: two worlds (factories 1-2 and 3), ten
// floors each, a product table with speed 1 (one item every 2 s), four boost
// types; a fake wall clock, a fresh in-memory store, and a recorder of the
// bus messages the economy sends.
#include "common/BusRecorder.h"
#include "common/ManagerStartup.h"
#include "economy/BoostMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "economy/OfflineMgr.h"
#include "framework/Send.h"
#include "host/GameTime.h"
#include "host/Log.h"
#include "host/MemoryStore.h"
#include "host/Routine.h"
#include "host/Services.h"
#include "host/WallClock.h"
#include "refdata/D2TableMgr.h"
#include "refdata/RefBoost.h"
#include "refdata/RefFloor.h"
#include "refdata/RefMap.h"
#include "refdata/RefProduct.h"
#include "refdata/RefWorld.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace economytest {

// Floor rows: FloorID, Factory, GrindRate, UnlockTime (minutes).
inline std::string FloorTable() {
    std::string t =
        "floors\nFloorID\tFactory\tGrindRate\tUnlockTime\tFactoryType\tProductID\tProductType\tTipModel\n";
    for (int id = 1; id <= 30; ++id) {
        // Ten floors to a factory, both counted from 1: floor 12 gives (12 - 1) / 10 + 1 = 2 and
        // position 11 % 10 + 1 = 2.
        int factory = (id - 1) / 10 + 1;
        int pos = (id - 1) % 10 + 1;
        int grind = pos == 1 ? 2 : 1;
        // Floor 1 takes 0 minutes, floors 11 and 21 take 5, floors 2, 12 and 22 take 10, and the
        // rest 0.
        int minutes = pos == 1 ? (factory == 1 ? 0 : 5) : (pos == 2 ? 10 : 0);
        const char *animal = factory == 3 ? "Cow" : "Chicken";
        const char *item = factory == 3 ? "Milk" : "Egg";
        t += std::to_string(id) + "\t" + std::to_string(factory) + "\t" + std::to_string(grind) + "\t" +
             std::to_string(minutes) + "\t" + animal + "\t" + std::to_string(id) + "\t" + item + "\t1\n";
    }
    return t;
}

inline std::string ProductTable() {
    std::string t = "speeds\nLv\tSpeed\n";
    for (int lv = 1; lv <= 25; ++lv) {
        t += std::to_string(lv) + "\t1\n";
    }
    return t;
}

inline const char *WORLD_TABLE = "worlds\nIndex\tWorldID\tMapName\tStartFactory\tEndFactory\n"
                                 "100\t1\tCoop\t1\t2\n"
                                 "101\t2\tPasture\t3\t3\n";
inline const char *MAP_TABLE = "maps\nIndex\tMapName\tShowZoo\tFactoryType\n"
                               "1\tFactory_Chicken\tTrue\tChicken\n"
                               "2\tFactory_Chicken\tFalse\tChicken\n"
                               "3\tFactory_Cow\tTrue\tCow\n";
// Index is the slot passed to AddBoost and GetInfo; Time is the seconds one item gives.
inline const char *BOOST_TABLE = "boosts\nIndex\tBoostType\tMultiple\tTime\tIconStr\n"
                                 "1\tBoost_x2\t2\t600\tb2\n"
                                 "2\tBoost_x4\t4\t300\tb4\n"
                                 "3\tBoost_x5\t5\t300\tb5\n"
                                 "4\tBoost_x10\t10\t60\tb10\n";

template <class T> void LoadText(const std::string &text) {
    // The map is static, so without Clear rows of an earlier test could remain among the new ones.
    T::cacheMap.Clear();
    D2TableMgr::LoadByTable(T::cacheMap, D2TableMgr::LoadTableByText(T::TableName(), text, 2, 3));
}

using testkit::BusRecorder;
using testkit::Message;

class EconomyTest : public ::testing::Test {
protected:
    host::LogCapture log;
    host::FakeWallClock *clock = nullptr;

    void SetUp() override {
        auto c = std::make_unique<host::FakeWallClock>(1'700'000'000.0);
        // Services owns the clock after the move and c is then empty, so the plain pointer is
        // taken first. It is valid only while this clock stays installed.
        clock = c.get();
        host::Services::Get().SetClock(std::move(c));
        host::Services::Get().SetStore(std::make_unique<host::MemoryStore>());
        LoadTables();
    }

    virtual void LoadTables() {
        LoadText<RefFloor>(FloorTable());
        LoadText<RefProduct>(ProductTable());
        LoadText<RefWorld>(WORLD_TABLE);
        LoadText<RefMap>(MAP_TABLE);
        LoadText<RefBoost>(BOOST_TABLE);
    }

    // The managers the economy needs, in start-up order.
    void InitManagers() { testkit::StartManagers({"CurrencyMgr", "BoostMgr", "OfflineMgr", "FactoryMgr"}); }

    // One frame of the given length: factories, then boosts, then routines.
    void Frame(float dt) {
        // Game time goes first, so managers and routines already work with the new frame.
        host::Services::Get().Time().Advance(dt);
        testkit::TickManagers({"FactoryMgr", "BoostMgr"});
        host::Services::Get().Routines().Tick();
    }

    static FactoryInfo *Factory(int id) { return FactoryMgr::Instance().GetFacotryInfoFromID(id); }
    static FloorInfo *Floor(int id) {
        // Same division as in FloorTable. The factory is used without a null check, so the ID must
        // belong to a loaded one: 1 to 30 with these tables.
        return FactoryMgr::Instance().GetFacotryInfoFromID((id - 1) / 10 + 1)->GetFloorInfoFromID(id);
    }
    static void SetGold(double v) { CurrencyMgr::Instance().SetGold(v); }
    static double Gold() { return CurrencyMgr::Instance().Gold(); }
};

} // namespace economytest
