// Delivery cost of the two meta messages sent on the hottest paths:
// MissionValueAdd (every cash change) and AddAchievement (every produced item).
#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "framework/Send.h"
#include "host/MemoryStore.h"
#include "host/Services.h"
#include "host/store/SqliteStore.h"
#include "meta/AchievementMgr.h"
#include "meta/MissionMgr.h"
#include "refdata/D2TableMgr.h"
#include "refdata/RefAchievement.h"
#include "refdata/RefMission.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

template <class T> void LoadTable(std::string_view text) {
    T::cacheMap.Clear();
    D2TableMgr::LoadByTable(T::cacheMap, D2TableMgr::LoadTableByText(T::TableName(), text, 2, 3));
}

// Slot 0 an earn mission (written on every delivery), slots 1-2 scripted ones.
void SetUpMissions() {
    LoadTable<RefMission>(
        "mission\n"
        "MissionId\tMissionType\tMissionMethod\tFactorId\tCondition\tDesc\tRewardType\tRewardValue\n"
        "1\tUnlockFactory\tGlobal\t0\t1\tOpen\tDiamond\t5\n"
        "2\tReachFloor\tSingle\t1\t4\tFloor\tDiamond\t5\n");
    host::KeyValueStore &store = host::Services::Get().Store();
    store.SetString("MissionTarget_0", "1000000000");
    store.SetInt("MissionType_0", 200);
    store.SetInt("MissionReward_0", 5);
    CurrencyMgr::Instance().Init();
    MissionMgr::Instance().Clear();
    MissionMgr::Instance().Init();
}

void BM_MissionValueAdd(benchmark::State &state) {
    host::Services::Get().SetStore(std::make_unique<host::MemoryStore>());
    SetUpMissions();
    for (auto _ : state) {
        Send::SendMsg(SendType::MissionValueAdd, {MissionType::Earn, 20.0, 0});
    }
}
BENCHMARK(BM_MissionValueAdd);

// The same on the on-disk store: the earn slot's progress is committed each time.
void BM_MissionValueAdd_Sqlite(benchmark::State &state) {
    std::string path = "/tmp/stackyard-bench-" + std::to_string(getpid()) + ".db";
    host::Services::Get().SetStore(host::SqliteStore::OpenOrMemory(path));
    SetUpMissions();
    for (auto _ : state) {
        Send::SendMsg(SendType::MissionValueAdd, {MissionType::Earn, 20.0, 0});
    }
    host::Services::Get().SetStore(std::make_unique<host::MemoryStore>());
    for (const char *suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(path + suffix);
    }
}
BENCHMARK(BM_MissionValueAdd_Sqlite);

// A mission type no slot holds: the bus and the three-slot scan only.
void BM_MissionValueAdd_NoSlot(benchmark::State &state) {
    host::Services::Get().SetStore(std::make_unique<host::MemoryStore>());
    SetUpMissions();
    for (auto _ : state) {
        Send::SendMsg(SendType::MissionValueAdd, {MissionType::Spend, 20.0, 0});
    }
}
BENCHMARK(BM_MissionValueAdd_NoSlot);

void BM_AddAchievement(benchmark::State &state) {
    host::Services::Get().SetStore(std::make_unique<host::MemoryStore>());
    std::string table =
        "achievement\nIndex\tWorldID\tAchievementType\tDesc\tProductID\tCondition\tProfit\tDifficulty\n";
    // Six goals in each of three worlds; goals far away so counting never stops.
    for (int w = 0; w < 3; ++w) {
        for (int g = 0; g < 6; ++g) {
            table += std::to_string(w * 100 + g + 1) + "\t" + std::to_string(100 + w) +
                     "\tProduct\tMake {0}\t" + std::to_string(g % 2) + "\t2000000000\t1.5\t1\n";
        }
    }
    LoadTable<RefAchievement>(table);
    FactoryMgr::Instance().SetCurWorldID(100);
    AchievementMgr::Instance().Clear();
    AchievementMgr::Instance().Init();
    for (auto _ : state) {
        Send::SendMsg(SendType::AddAchievement, {AchievementType::Product, 1, 1});
    }
}
BENCHMARK(BM_AddAchievement);

} // namespace
