// Loading all sixteen shipped tables: read, parse and build every record, as
// start-up does (without the frame steps between tables).
#include "framework/LocalAssetMgr.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "refdata/D2TableMgr.h"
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

#include <benchmark/benchmark.h>

namespace {

template <class T> void Load() {
    T::cacheMap.Clear();
    LocalAssetMgr::Instance().Load_RefData(T::TableName(), [](const TextAsset *asset) {
        D2TableMgr::LoadByTable(T::cacheMap, D2TableMgr::LoadTable(asset, 2, 3));
    });
}

size_t LoadAll() {
    Load<RefFloor>();
    Load<RefProduct>();
    Load<RefUnits>();
    Load<RefWorld>();
    Load<RefMap>();
    Load<RefCEO>();
    Load<RefCEOSkill>();
    Load<RefBoost>();
    Load<RefShop>();
    Load<RefMission>();
    Load<RefSpin>();
    Load<RefUpgrade>();
    Load<RefAchievement>();
    Load<RefTipGift>();
    Load<RefTipGuide>();
    Load<RefTipNews>();
    return RefFloor::cacheMap.Size() + RefProduct::cacheMap.Size() + RefUnits::cacheMap.Size() +
           RefWorld::cacheMap.Size() + RefMap::cacheMap.Size() + RefCEO::cacheMap.Size() +
           RefCEOSkill::cacheMap.Size() + RefBoost::cacheMap.Size() + RefShop::cacheMap.Size() +
           RefMission::cacheMap.Size() + RefSpin::cacheMap.Size() + RefUpgrade::cacheMap.Size() +
           RefAchievement::cacheMap.Size() + RefTipGift::cacheMap.Size() + RefTipGuide::cacheMap.Size() +
           RefTipNews::cacheMap.Size();
}

// From disk each round, as at start-up: the resource cache is emptied first.
void BM_LoadAllSixteenTables(benchmark::State &state) {
    host::Log::SetLevel(host::LogLevel::Error); // the sixteen count lines per round are not the cost
    size_t records = 0;
    for (auto _ : state) {
        host::Resources::Get().Clear();
        records = LoadAll();
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = static_cast<double>(records);
    host::Log::SetLevel(host::LogLevel::Info);
}
BENCHMARK(BM_LoadAllSixteenTables)->Unit(benchmark::kMicrosecond);

// Parsing and record building only (the texts stay cached).
void BM_ParseAllSixteenTables(benchmark::State &state) {
    host::Log::SetLevel(host::LogLevel::Error);
    LoadAll();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadAll());
    }
    host::Log::SetLevel(host::LogLevel::Info);
}
BENCHMARK(BM_ParseAllSixteenTables)->Unit(benchmark::kMicrosecond);

} // namespace
