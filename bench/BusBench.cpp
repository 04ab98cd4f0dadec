// Cost of one bus send to 10 listeners (each a method on its own object), and
// of one that reaches nobody; both carry their declared argument kinds, so the
// argument check at Send is part of what is measured.
#include "framework/Send.h"
#include "refdata/RefEnums.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Counter {
    long hits = 0;
    void OnMsg(const MsgArgs &args) { hits += args[0].AsInt(); }
};

void BM_SendTo10Listeners(benchmark::State &state) {
    std::vector<Counter> listeners(10);
    for (Counter &c : listeners) {
        Send::RegisterMsg(SendType::FloorEarnCoin, BroadcastCallBack(&c, &Counter::OnMsg));
    }
    for (auto _ : state) {
        Send::SendMsg(SendType::FloorEarnCoin, {1, 2.5});
    }
    benchmark::DoNotOptimize(listeners[9].hits);
    for (Counter &c : listeners) {
        Send::UnregisterMsg(SendType::FloorEarnCoin, BroadcastCallBack(&c, &Counter::OnMsg));
    }
}
BENCHMARK(BM_SendTo10Listeners);

void BM_SendWithNoListeners(benchmark::State &state) {
    for (auto _ : state) {
        Send::SendMsg(SendType::BoostTime, {BoostType::Boost_x2, int64_t{60}, 2.0f});
    }
}
BENCHMARK(BM_SendWithNoListeners);

} // namespace
