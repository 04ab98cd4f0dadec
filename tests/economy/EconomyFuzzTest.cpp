// Damaged economy tables never crash the economy: a seeded run mutates the
// shipped floor, product, world, map and boost rows (bad numbers, empty and
// huge cells, unknown names, lost and doubled lines), then plays on them:
// building, upgrading, skipping, prestige, boosts, bonuses, navigation, the
// next world, offline time and saving.
#include "EconomyFixture.h"
#include "common/TableMutation.h"
#include "framework/LocalSave.h"
#include "framework/SaveKeys.h"
#include "framework/ToolMgr.h"
#include "refdata/EnumInfo.h"

#include <cmath>
#include <random>
#include <sstream>

using namespace economytest;

namespace {

std::string Mutate(const std::string &text, std::mt19937 &rng) {
    // Real names and plausible IDs stand beside the broken values, so a row can also be well
    // formed and still refer to the wrong thing.
    static const std::vector<std::string> cells = {
        "",    "-1",  "0",        "2147483647", "-2147483648", "abc", "1e40", "-1e40", "nan",
        "0.5", "400", "Boost_x5", "Milk",       "Sheep",       "99",  "100",  "101",   "3"};
    // Of 30 equally likely rolls, 0 drops the row, 1 doubles it, 2 to 6 replace one cell, and the
    // other 23 leave it as it was.
    return MutateTableRows(text, rng, cells, 30, 5);
}

template <class T> void LoadMutated(std::mt19937 &rng) {
    LoadText<T>(Mutate(ReadShippedTable(T::TableName()), rng));
}

struct EconomyFuzzTest : EconomyTest {
    // Keeps SetUp from loading the small tables: both tests load the shipped ones themselves,
    // damaged or whole, and start the managers afterwards.
    void LoadTables() override {}

    // A few minutes of play on whatever the tables hold.
    void Play(std::mt19937 &rng) {
        CurrencyMgr &wallet = CurrencyMgr::Instance();
        FactoryMgr &mgr = FactoryMgr::Instance();
        for (int second = 0; second < 120; ++second) {
            clock->Advance(1);
            Frame(1);
            // Frames run for all 120 seconds, but the player acts at seconds 0, 10, 20 and so on
            // to 110, twelve times in all.
            if (second % 10 != 0) {
                continue;
            }
            // Refilled before each round of actions, so that spending in earlier ones does not
            // leave the later purchases without funds.
            wallet.SetGold(1e18);
            wallet.SetDiamond(1000);
            // Damaged tables may leave no current factory; the rest of the round must work without
            // one too.
            if (FactoryInfo *factory = mgr.GetCurrentFactory()) {
                for (const auto &floor : factory->FloorDic()) {
                    // The remainders vary the mix: the first unlock argument is true at every
                    // other action, a skip goes by AD at every third and by Diamond otherwise, and
                    // prestige is tried at seconds 0, 40 and 80.
                    floor->TryUnlock(second % 20 == 0, false);
                    floor->TrySkipUnlockTime(second % 30 == 0 ? UnLockType::AD : UnLockType::Diamond);
                    floor->TryUpgrade();
                    if (!floor->IsPrestigeMax() && floor->Level() > 0 && second % 40 == 0) {
                        floor->PrestigeUpgrade();
                    }
                    ToolMgr::Instance().ACNum(floor->GetPerSecondIncome(), false, 3);
                    ToolMgr::Instance().GetTimeDesc(floor->TotalUnlockTime * 60, false);
                }
                factory->GetCanUpgradeCount();
                factory->CollectCoin();
            }
            // One roll picks at most one larger action. A 7 does nothing, and neither do 2, 3 and
            // 4 when the manager does not offer that move, so the navigation calls are made only
            // under their own conditions.
            int roll = std::uniform_int_distribution<int>(0, 7)(rng);
            if (roll == 0) {
                Send::SendMsg(SendType::OpenBoost);
            } else if (roll == 1) {
                Send::SendMsg(SendType::OpenAutoCollect);
            } else if (roll == 2 && mgr.IsShowNextWorld()) {
                mgr.SetCurFactoryID(mgr.GetNextFactoryID(true));
            } else if (roll == 3 && mgr.IsShowPreWorld() && mgr.GetNextFactoryID(false) > 0) {
                mgr.SetCurFactoryID(mgr.GetNextFactoryID(false));
            } else if (roll == 4 && mgr.IsCanPortal()) {
                mgr.UnlockAll();
                mgr.EnterNextWorld();
            } else if (roll == 5) {
                for (const auto &info : BoostMgr::Instance().InfoList()) {
                    BoostMgr::Instance().AddBoost(info->index, true, false);
                }
            } else if (roll == 6) {
                Send::SendMsg(SendType::SaveGame);
                OfflineMgr::Instance().OnPause(true);
                // The time away runs from -100 to 4000 seconds, so now and then the wall clock is
                // set back between pause and return.
                clock->Advance(std::uniform_int_distribution<int>(-100, 4000)(rng));
                OfflineMgr::Instance().OnPause(false);
            }
            // The results of these queries are thrown away; what counts is that they return at all
            // on the state the actions left.
            mgr.IShowPortalworld();
            mgr.GetPortalID();
            mgr.GetUnlcokFloorCount();
            mgr.IsLastFloorCanUnlock();
            // The limit of 20 keeps the loop short whatever count the damaged tables lead to.
            for (int i = 0; i < mgr.GetPointCount() && i < 20; ++i) {
                mgr.IsFactoryInfoComplete(i);
            }
            mgr.GetCurrentMap();
            BoostMgr::Instance().GetBoostMulDes();
        }
    }
};

} // namespace

TEST_F(EconomyFuzzTest, DamagedTablesNeverCrashTheEconomy) {
    // The fixed seed makes a run repeatable with the same standard library. All rounds draw from
    // this one generator, so a failing round can be reached again only by running the ones before
    // it.
    std::mt19937 rng(20261223);
    for (int round = 0; round < 60; ++round) {
        // A new store for each round keeps the saves of the last one out. The managers start after
        // the store and the tables are in place, since they build their state from both.
        host::Services::Get().SetStore(std::make_unique<host::MemoryStore>());
        LoadMutated<RefFloor>(rng);
        LoadMutated<RefProduct>(rng);
        LoadMutated<RefWorld>(rng);
        LoadMutated<RefMap>(rng);
        LoadMutated<RefBoost>(rng);
        InitManagers();
        Play(rng);
        CurrencyMgr &wallet = CurrencyMgr::Instance();
        ASSERT_TRUE(std::isfinite(wallet.Gold())) << "round " << round;
        ASSERT_TRUE(std::isfinite(wallet.Diamond())) << "round " << round;
        // The multiplier and the income are checked for NaN only, so an infinite value passes
        // here, unlike in the balances above and the coins below.
        ASSERT_FALSE(std::isnan(BoostMgr::Instance().TotalMul())) << "round " << round;
        ASSERT_FALSE(std::isnan(FactoryMgr::Instance().FactorysPerSecondIncome())) << "round " << round;
        for (const auto &[id, factory] : FactoryMgr::Instance().FactoryDic()) {
            ASSERT_TRUE(std::isfinite(factory->Coin())) << "round " << round << " factory " << id;
            // Items keep arriving: the pool stays the size of the belts, not of the session.
            ASSERT_LT(factory->TotalProductList().size(), 1000u) << "round " << round << " factory " << id;
        }
    }
}

TEST_F(EconomyFuzzTest, DamagedSavesNeverCrashTheEconomy) {
    // A hand-edited or half-written save: every economy key holds a hostile value.
    static const char *texts[] = {"-1",
                                  "0",
                                  "26",
                                  "1000",
                                  "2147483647",
                                  "-2147483648",
                                  "9223372036854775807",
                                  "-9223372036854775808",
                                  "abc",
                                  "1e308",
                                  "-1e308",
                                  "NaN",
                                  ""};
    // Both ends of the 32-bit range are included, where adding or subtracting one more would
    // overflow.
    static const int ints[] = {-1, 0, 1, 3, 26, 1000, 2147483647, -2147483648};
    std::mt19937 rng(20261224);
    auto text = [&] { return texts[std::uniform_int_distribution<size_t>(0, std::size(texts) - 1)(rng)]; };
    auto number = [&] { return ints[std::uniform_int_distribution<size_t>(0, std::size(ints) - 1)(rng)]; };
    // The tables are whole here and loaded once, so a failure comes from the saved values. Their
    // rows also supply the floor, factory and boost IDs for the keys below.
    LoadText<RefFloor>(ReadShippedTable("floor"));
    LoadText<RefProduct>(ReadShippedTable("product"));
    LoadText<RefWorld>(ReadShippedTable("world"));
    LoadText<RefMap>(ReadShippedTable("map"));
    LoadText<RefBoost>(ReadShippedTable("boost"));
    for (int round = 0; round < 40; ++round) {
        host::Services::Get().SetStore(std::make_unique<host::MemoryStore>());
        for (const auto &[key, row] : RefFloor::cacheMap) {
            LocalSave::SetInt(SaveKeys::FloorLevel(row.FloorID, row.Factory), number());
            LocalSave::SetString(SaveKeys::FloorUnlockTime(row.FloorID, row.Factory), text());
            LocalSave::SetInt(SaveKeys::FloorPrestigeLevel(row.FloorID, row.Factory), number());
            // Written once per floor of the factory, so the text drawn for its last floor is the
            // one that stays.
            LocalSave::SetString(SaveKeys::FactoryCoin(row.Factory), text());
        }
        // Goes through the enum and not the boost table, because a type without a table row has a
        // timer too.
        for (const EnumMember &m : EnumInfo<BoostType>::MEMBERS) {
            std::string name = EnumText(static_cast<BoostType>(m.value));
            LocalSave::SetString(SaveKeys::BoostTotalTime(name), text());
            LocalSave::SetString(SaveKeys::BoostLastTime(name), text());
        }
        for (const auto &[key, row] : RefBoost::cacheMap) {
            LocalSave::SetInt(SaveKeys::BoostBackpack(row.Index), number());
        }
        LocalSave::SetString("Gold", text());
        LocalSave::SetString("Diamond", text());
        LocalSave::SetString("OfflineDate", text());
        LocalSave::SetInt("CURRENT_FACTORY_ID_KEY", number());
        // Three draws in four store 100 and the fourth a hostile number, so the play is not spent
        // mainly on broken world IDs.
        LocalSave::SetInt("CUR_WORLD_ID_KEY", std::uniform_int_distribution<int>(0, 3)(rng) ? 100 : number());
        // Comes after the last key is written: the managers take over the saved values when they
        // start.
        InitManagers();
        // A return without a pause before it in this round, as after a cold start on the damaged
        // save.
        OfflineMgr::Instance().OnPause(false);
        Play(rng);
        for (const auto &[id, factory] : FactoryMgr::Instance().FactoryDic()) {
            // Weaker than the check in the table test: a coin count that has grown to infinity
            // passes, NaN does not.
            ASSERT_FALSE(std::isnan(factory->Coin())) << "round " << round << " factory " << id;
        }
    }
}
