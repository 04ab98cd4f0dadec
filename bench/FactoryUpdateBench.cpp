// One FactoryMgr.Update frame for a whole world: the three factories of the
// first world with all thirty floors at level 25 and their belts full, with
// and without the speed boost. Heap allocations are counted by a replaced
// global operator new and reported per frame once the item pools are warm.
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
#include "refdata/RefDataMgr.h"
#include "refdata/RefWorld.h"

#include "AllocCounter.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float FRAME = 1.0f / 60;

// The shipped tables, a fresh in-memory save and the first world built out.
void PrepareWorld() {
    static bool prepared = false;
    if (prepared) {
        return;
    }
    prepared = true;
    host::Log::SetLevel(host::LogLevel::Error);
    host::Services::Get().SetClock(std::make_unique<host::FakeWallClock>());
    host::Services::Get().SetStore(std::make_unique<host::MemoryStore>());
    host::RoutineRunner &routines = host::Services::Get().Routines();
    host::RoutineHandle load = routines.Start(RefDataMgr::Instance().Init());
    for (int i = 0; i < 100 && routines.IsRunning(load); ++i) {
        routines.Tick();
    }
    testkit::StartManagers({"CurrencyMgr", "BoostMgr", "OfflineMgr", "FactoryMgr"});
    FactoryMgr &mgr = FactoryMgr::Instance();
    const RefWorld *world = mgr.RefWorld();
    for (int id = world->StartFactory; id <= world->EndFactory; ++id) {
        for (const auto &floor : mgr.GetFacotryInfoFromID(id)->FloorDic()) {
            while (floor->Level() < 25) {
                floor->UpgradeSuccess();
            }
        }
    }
    // The scene's part: a ground item credits its floor (the shown factory only).
    Send::RegisterMsg(SendType::ProductMoveComplete,
                      {&mgr, 1, [](const MsgArgs &args) {
                           ProductInfo *item = args[2].As<ProductInfo>();
                           if (item && item->FloorInfo &&
                               item->FloorInfo->FactoryInfo->IsCurrntChooseFactory()) {
                               item->FloorInfo->AddCoin();
                           }
                       }});
}

void Frame() {
    host::Services::Get().Time().Advance(FRAME);
    FactoryMgr::Instance().Update();
}

void Warm(bool boost) {
    if (boost && !FactoryMgr::Instance().BoostOpen()) {
        Send::SendMsg(SendType::OpenBoost);
    }
    // Belts fill and pools reach their size within a few item lifetimes.
    for (int i = 0; i < 1200; ++i) {
        Frame();
    }
}

void RunFrames(benchmark::State &state, bool boost) {
    PrepareWorld();
    Warm(boost);
    long frames = 0;
    long framesWithAllocation = 0;
    long before = AllocationCount();
    for (auto _ : state) {
        long start = AllocationCount();
        Frame();
        if (boost && !FactoryMgr::Instance().BoostOpen()) {
            Send::SendMsg(SendType::OpenBoost);
        }
        framesWithAllocation += AllocationCount() != start;
        ++frames;
    }
    long allocations = AllocationCount() - before;
    size_t items = 0;
    for (const auto &[id, factory] : FactoryMgr::Instance().FactoryDic()) {
        items += factory->TotalProductList().size();
    }
    state.counters["allocs/frame"] = frames ? static_cast<double>(allocations) / frames : 0;
    state.counters["frames_with_alloc"] = static_cast<double>(framesWithAllocation);
    state.counters["pooled_items"] = static_cast<double>(items);
}

void BM_FactoryMgrUpdate_World(benchmark::State &state) { RunFrames(state, false); }
void BM_FactoryMgrUpdate_World_SpeedBoost(benchmark::State &state) { RunFrames(state, true); }

} // namespace

BENCHMARK(BM_FactoryMgrUpdate_World)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FactoryMgrUpdate_World_SpeedBoost)->Unit(benchmark::kMicrosecond);
