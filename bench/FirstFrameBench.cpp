// Cold start to the first drawn frame, offscreen (Mesa llvmpipe), of the real
// game and of the machine's floor (bench/floor/GlFloor: SDL and OpenGL alone).
// Each iteration starts a fresh process on a fresh data folder (a first
// launch), times it from the spawn to its "first frame drawn" log line, and
// reads the process's own "start-up:" line into one counter per phase (ms).
// cache:0: Mesa's shader cache warm (a cache folder of the bench's own, filled
// by one untimed run first); cache:1: no shader cache at all
// (MESA_SHADER_CACHE_DISABLE=true: everything compiled); cache:2: a fresh,
// empty cache folder each run (a real first launch, which also writes the
// cache). The real time is the spawn-to-line time; `game` is the time the
// process counts itself (from its static initialisation); `frame_2_draw` is the
// game's second frame's draw (its frame trace): what frame 1 left to compile.
// Read the _median rows:
//   build/bench/FirstFrameBench --benchmark_counters_tabular=true
// FIRST_FRAME_GAME_BUILD=<another build folder> times that build's game (and
// its assets) instead, for before/after runs in turns with the same bench.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

extern char **environ;

namespace {

struct Run {
    bool ok = false;
    double spawnToFrameMs = 0;
    std::string phases;     // the "start-up:" line's text after the colon
    double frame2Draw = -1; // ms, from the frame trace (-1: none)
};

enum class Cache { Warm = 0, Disabled = 1, Empty = 2 };

// The build whose game is timed.
std::string GameBuild() {
    const char *other = std::getenv("FIRST_FRAME_GAME_BUILD");
    return other && *other ? other : STACKYARD_BINARY_DIR;
}

std::string TraceFile(int run) {
    return STACKYARD_BINARY_DIR "/bench-first-frame-trace-" + std::to_string(run) + ".csv";
}

// The draw time of the second frame (the row of frame 1 counted from 0) in a game's frame trace.
double SecondFrameDraw(const std::string &path) {
    std::ifstream in(path);
    std::string header, row;
    std::getline(in, header);
    int column = 0;
    for (size_t at = 0, next = 0; (next = header.find(',', at)) != std::string::npos; at = next + 1) {
        if (header.compare(at, next - at, "draw_ms") == 0) {
            break;
        }
        ++column;
    }
    while (std::getline(in, row)) {
        if (row.rfind("1,", 0) != 0) {
            continue;
        }
        size_t at = 0;
        for (int c = 0; c < column && at != std::string::npos; ++c) {
            at = row.find(',', at);
            at = at == std::string::npos ? at : at + 1;
        }
        return at == std::string::npos ? -1 : std::atof(row.c_str() + at);
    }
    return -1;
}

std::vector<std::string> Environment(Cache cache, int run) {
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        std::string s = *e;
        for (const char *drop : {"DISPLAY=", "WAYLAND_DISPLAY=", "MESA_SHADER_CACHE_",
                                 "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "STACKYARD_ASSETS="}) {
            if (s.rfind(drop, 0) == 0) {
                s.clear();
            }
        }
        if (!s.empty()) {
            env.push_back(s);
        }
    }
    env.push_back("SDL_VIDEODRIVER=offscreen");
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("STACKYARD_ASSETS=" + GameBuild() + "/assets");
    env.push_back("STACKYARD_FRAME_TRACE=" + TraceFile(run));
    if (cache == Cache::Warm) {
        // One folder per game build timed: builds in turns would each find the other's stamp.
        env.push_back("MESA_SHADER_CACHE_DIR=" STACKYARD_BINARY_DIR "/bench-mesa-cache-" +
                      std::to_string(std::hash<std::string>{}(GameBuild())));
    } else if (cache == Cache::Disabled) {
        env.push_back("MESA_SHADER_CACHE_DISABLE=true");
    } else {
        std::string dir = STACKYARD_BINARY_DIR "/bench-mesa-empty/" + std::to_string(run);
        std::filesystem::remove_all(dir);
        // Mesa makes the cache folder but not its parents: without them it runs with no cache.
        std::filesystem::create_directories(dir);
        env.push_back("MESA_SHADER_CACHE_DIR=" + dir);
    }
    return env;
}

// Starts `args` with its output on a pipe and reads it until the process ends.
Run Start(std::vector<std::string> args, Cache cache, int index) {
    std::vector<std::string> env = Environment(cache, index);
    std::vector<char *> argv, envp;
    for (std::string &a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    for (std::string &e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) {
        return {};
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out[1], 1);
    posix_spawn_file_actions_adddup2(&files, out[1], 2);
    posix_spawn_file_actions_addclose(&files, out[0]);
    auto spawned = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    close(out[1]);
    Run run;
    std::string text;
    char buffer[4096];
    bool seen = false;
    for (ssize_t n; !failed && (n = read(out[0], buffer, sizeof(buffer))) > 0;) {
        text.append(buffer, static_cast<size_t>(n));
        if (!seen && text.find("first frame drawn") != std::string::npos) {
            seen = true;
            run.spawnToFrameMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - spawned).count();
        }
    }
    close(out[0]);
    int status = 0;
    if (!failed) {
        waitpid(pid, &status, 0);
    }
    size_t at = text.find("start-up: ");
    if (failed || !seen || at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return run;
    }
    run.phases = text.substr(at + 10, text.find('\n', at) - at - 10);
    run.frame2Draw = SecondFrameDraw(TraceFile(index));
    std::filesystem::remove(TraceFile(index));
    run.ok = true;
    return run;
}

// "save 6 ms, window 52 ms (beside: pack read 21 ms); first frame 193 ms" -> name -> ms.
std::map<std::string, double> Phases(const std::string &line) {
    std::map<std::string, double> phases;
    std::string text = line;
    for (char &c : text) {
        if (c == '(' || c == ')' || c == ';') {
            c = ',';
        }
    }
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(',', pos);
        std::string item = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? text.size() : end + 1;
        if (size_t colon = item.find(": "); colon != std::string::npos) {
            item = item.substr(colon + 2); // "beside: pack read 21 ms"
        }
        size_t ms = item.rfind(" ms"), number = item.rfind(' ', ms - 1);
        if (ms == std::string::npos || number == std::string::npos || ms == 0) {
            continue;
        }
        std::string name = item.substr(0, number);
        name.erase(0, name.find_first_not_of(' '));
        for (char &c : name) {
            c = c == ' ' ? '_' : c;
        }
        phases[name == "first_frame" ? "game" : name] += std::atof(item.c_str() + number + 1);
    }
    return phases;
}

void TimeFirstFrames(benchmark::State &state, const std::vector<std::string> &command) {
    auto cache = static_cast<Cache>(state.range(0));
    std::string dataRoot = std::string(STACKYARD_BINARY_DIR) + "/bench-first-frame";
    auto args = [&](int i) {
        std::vector<std::string> a = command;
        if (a[0].find("stackyard") != std::string::npos) {
            std::string dir = dataRoot + "/" + std::to_string(i);
            std::filesystem::remove_all(dir);
            a.insert(a.end(), {"--frames", "3", "--dt", "0.016", "--log-level", "info", "--data-dir", dir});
        }
        return a;
    };
    if (cache == Cache::Warm && !Start(args(-1), cache, -1).ok) { // fills the cache
        state.SkipWithError("the first run failed");
        return;
    }
    std::map<std::string, double> sums;
    int i = 0;
    for (auto _ : state) {
        Run run = Start(args(i), cache, i);
        ++i;
        if (!run.ok) {
            state.SkipWithError("no first frame (or no start-up line)");
            break;
        }
        state.SetIterationTime(run.spawnToFrameMs / 1000.0);
        for (const auto &[name, ms] : Phases(run.phases)) {
            sums[name] += ms;
        }
        if (run.frame2Draw >= 0) {
            sums["frame_2_draw"] += run.frame2Draw;
        }
    }
    for (const auto &[name, ms] : sums) {
        state.counters[name] = benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
    }
    std::filesystem::remove_all(dataRoot);
    std::filesystem::remove_all(STACKYARD_BINARY_DIR "/bench-mesa-empty");
}

void BM_GameFirstFrame(benchmark::State &state) { TimeFirstFrames(state, {GameBuild() + "/stackyard"}); }
void BM_FloorFirstFrame(benchmark::State &state) {
    TimeFirstFrames(state, {STACKYARD_BINARY_DIR "/bench/GlFloor"});
}

// cache: 0 warm, 1 none, 2 an empty folder. Single runs, repeated: the median is the figure.
#define FIRST_FRAME_BENCH(fn)                                                                                \
    BENCHMARK(fn)->ArgName("cache")->DenseRange(0, 2)->Iterations(1)->Repetitions(9)->UseManualTime()->Unit( \
        benchmark::kMillisecond)
FIRST_FRAME_BENCH(BM_GameFirstFrame);
FIRST_FRAME_BENCH(BM_FloorFirstFrame);

} // namespace
