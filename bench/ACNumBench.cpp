// ACNum, which formats every amount label on every refresh: time per call over
// a spread of magnitudes, and heap allocations per call (counted by a replaced
// global operator new; only the result string may allocate, and short results
// fit the string's inline buffer).
#include "framework/LocalAssetMgr.h"
#include "framework/ToolMgr.h"
#include "host/AssetRoot.h"
#include "host/Log.h"
#include "refdata/D2TableMgr.h"
#include "refdata/RefUnits.h"

#include "AllocCounter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void LoadUnits() {
    if (!RefUnits::cacheMap.Empty()) {
        return;
    }
    host::Log::SetLevel(host::LogLevel::Error);
    LocalAssetMgr::Instance().Load_RefData("units", [](const TextAsset *asset) {
        D2TableMgr::LoadByTable(RefUnits::cacheMap, D2TableMgr::LoadTable(asset, 2, 3));
    });
    RefUnits::InstallNotation();
}

// 0, then 1.234 and 9.87 times every power of ten up to 1e300, and some negatives.
std::vector<double> Spread() {
    std::vector<double> v = {0, 7, 999, 999.5, -2500};
    for (double p = 1; p < 1e300; p *= 10) {
        v.push_back(1.234 * p);
        v.push_back(9.87 * p);
    }
    return v;
}

// ACNum over `values` in turn, with the heap allocations per call.
void RunACNum(benchmark::State &state, const std::vector<double> &values) {
    LoadUnits();
    const ToolMgr &tool = ToolMgr::Instance();
    size_t i = 0;
    long before = AllocationCount();
    for (auto _ : state) {
        std::string s = tool.ACNum(values[i], false, 3);
        benchmark::DoNotOptimize(s);
        i = i + 1 == values.size() ? 0 : i + 1;
    }
    state.counters["allocs_per_call"] = benchmark::Counter(static_cast<double>(AllocationCount() - before),
                                                           benchmark::Counter::kAvgIterations);
}

template <class Keep> std::vector<double> SpreadWhere(Keep keep) {
    std::vector<double> values;
    for (double v : Spread()) {
        if (keep(v)) {
            values.push_back(v);
        }
    }
    return values;
}

void BM_ACNum(benchmark::State &state) { RunACNum(state, Spread()); }
BENCHMARK(BM_ACNum);

// Positive amounts only: the labels of the game (negatives print every digit).
void BM_ACNumPositive(benchmark::State &state) {
    RunACNum(state, SpreadWhere([](double v) { return v >= 0; }));
}
BENCHMARK(BM_ACNumPositive);

// Amounts of a first play-through (0 to 1e30): few divisions by 1000.
void BM_ACNumEarlyGame(benchmark::State &state) {
    RunACNum(state, SpreadWhere([](double v) { return v >= 0 && v < 1e30; }));
}
BENCHMARK(BM_ACNumEarlyGame);

// A long negative amount (printed in full): its result string outgrows the
// inline buffer, so this shows the counter at work, one allocation a call.
void BM_ACNumLongNegative(benchmark::State &state) { RunACNum(state, {-1.5e40}); }
BENCHMARK(BM_ACNumLongNegative);

} // namespace
