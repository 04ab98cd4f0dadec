// One committed write to the on-disk save store (WAL, synchronous=NORMAL), and one read.
#include "host/store/SqliteStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A store in a fresh directory of its own, so that no benchmark sees rows left by another.
struct TempStore {
    std::string dir;
    std::unique_ptr<host::SqliteStore> store;
    TempStore() {
        // Beside the build, so the figure is for the same disk the game writes to.
        std::string base = std::string(STACKYARD_BINARY_DIR) + "/bench-store-XXXXXX";
        // mkdtemp overwrites the six X characters in place, which is why base is a writable
        // string.
        dir = mkdtemp(base.data());
        store = host::SqliteStore::Open(dir + "/save.db");
    }
    ~TempStore() {
        // The store must close before its directory goes. Left to itself the member would be
        // destroyed only after this body, with its files already deleted.
        store.reset();
        std::filesystem::remove_all(dir);
    }
};

void BM_StoreSetInt(benchmark::State &state) {
    TempStore t;
    int i = 0;
    for (auto _ : state) {
        // The value changes each time (1, 2, 3 and so on), so no write repeats what is already
        // stored.
        t.store->SetInt("FLOOR_LEVEL_12_2", ++i);
    }
    state.counters["writes/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Waiting for the disk uses no CPU time, so the wall clock is what makes writes/s meaningful.
BENCHMARK(BM_StoreSetInt)->UseRealTime();

void BM_StoreSetDoubleText(benchmark::State &state) {
    TempStore t;
    long i = 0;
    for (auto _ : state) {
        // The number is saved as ten-digit text, starting at 1234567891.
        t.store->SetString("Gold", std::to_string(1234567890 + ++i));
    }
    state.counters["writes/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StoreSetDoubleText)->UseRealTime();

void BM_StoreGetInt(benchmark::State &state) {
    TempStore t;
    // Written first so that the reads find a row and do not fall back to the default 0.
    t.store->SetInt("CountMinute", 5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.store->GetInt("CountMinute", 0));
    }
}
BENCHMARK(BM_StoreGetInt);

} // namespace
