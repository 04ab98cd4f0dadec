#pragma once
// Managers brought up and ticked through Launch's own step lists, so tests and
// benchmarks keep the game's order without typing it again. A manager is named
// as in its steps ("CurrencyMgr"); one Launch starts twice starts twice.
#include "app/Launch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace testkit {

// The manager a step belongs to: its name up to the dot.
inline std::string_view StepManager(const LaunchStep &step) {
    std::string_view name = step.name;
    return name.substr(0, name.find('.'));
}

// Runs the steps of the listed managers, in the list's order. A listed name
// that has no step stops the run (a typo would silently start nothing).
// Gives the names of the steps it ran.
inline std::vector<std::string_view> RunSteps(std::span<const LaunchStep> steps,
                                              std::initializer_list<std::string_view> managers) {
    for (std::string_view wanted : managers) {
        const bool known = std::any_of(steps.begin(), steps.end(),
                                       [&](const LaunchStep &s) { return StepManager(s) == wanted; });
        if (!known) {
            std::fprintf(stderr, "testkit: Launch has no step for %.*s\n", static_cast<int>(wanted.size()),
                         wanted.data());
            std::abort();
        }
    }
    std::vector<std::string_view> ran;
    for (const LaunchStep &step : steps) {
        if (std::find(managers.begin(), managers.end(), StepManager(step)) != managers.end()) {
            step.run();
            ran.push_back(step.name);
        }
    }
    return ran;
}

// Brings up the listed managers, in start-up order.
inline std::vector<std::string_view> StartManagers(std::initializer_list<std::string_view> managers) {
    return RunSteps(Launch::LogicSteps(), managers);
}

// Every manager of the game's logic, in start-up order: all of Launch's but the
// three that face the host (settings, object pool, play state).
inline std::vector<std::string_view> StartGameLogic() {
    std::vector<std::string_view> ran;
    for (const LaunchStep &step : Launch::LogicSteps()) {
        const std::string_view m = StepManager(step);
        if (m != "SettingsMgr" && m != "ObjectPool" && m != "BattleMgr") {
            step.run();
            ran.push_back(step.name);
        }
    }
    return ran;
}

// One tick of the listed managers, in the frame's order.
inline std::vector<std::string_view> TickManagers(std::initializer_list<std::string_view> managers) {
    return RunSteps(Launch::GameFrameSteps(), managers);
}

} // namespace testkit
