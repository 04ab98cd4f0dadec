// Headless cold start of the real binary: process start, save opened, tables
// loaded, every manager up, the main screen reached, a few frames run, exit.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_HeadlessColdStart(benchmark::State &state) {
    std::string base = std::string(STACKYARD_BINARY_DIR) + "/bench-start-XXXXXX";
    std::string dir = mkdtemp(base.data());
    // 2 frames: the first Main frame (tables load in the first); 30: well past it.
    std::string cmd = "STACKYARD_ASSETS=" STACKYARD_BINARY_DIR "/assets " STACKYARD_BINARY_DIR
                      "/stackyard --headless --frames " +
                      std::to_string(state.range(0)) + " --dt 0.016 --log-level error --data-dir " + dir +
                      " >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) {
            state.SkipWithError("stackyard failed");
            break;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessColdStart)->Arg(2)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
