/*
 * Splits start-up time into named steps. Each Mark charges the time since the previous one to the
 * step that just ended, Note collects durations measured elsewhere, and Finish closes the record
 * and formats both lists. One mutex guards the shared record, and once it is finished both calls
 * leave it unchanged.
 */
#include "host/StartupPhases.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

namespace host {

namespace {

using Clock = std::chrono::steady_clock;

// About when the process started: the static initialisation of the binary.
const Clock::time_point START = Clock::now();

struct Record {
    std::mutex mutex;
    Clock::time_point last = START;
    std::vector<std::pair<std::string, double>> steps, notes;
    bool finished = false;
};

Record &TheRecord() {
    static Record record;
    return record;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Sums by name and keeps first-seen order; the linear search suits a short list.
void Add(std::vector<std::pair<std::string, double>> &list, std::string_view name, double ms) {
    for (auto &[n, total] : list) {
        if (n == name) {
            total += ms;
            return;
        }
    }
    list.emplace_back(name, ms);
}

std::string Join(const std::vector<std::pair<std::string, double>> &list) {
    std::string out;
    for (const auto &[name, ms] : list) {
        out += (out.empty() ? "" : ", ") + name + " " + std::to_string(std::lround(ms)) + " ms";
    }
    return out;
}

} // namespace

void StartupPhases::Mark(std::string_view phase) {
    Record &r = TheRecord();
    std::lock_guard lock(r.mutex);
    if (r.finished) {
        return;
    }
    Clock::time_point now = Clock::now();
    // With marks at 3 ms and 44 ms after START, the first step gets 3 ms and the second 41 ms.
    Add(r.steps, phase, Ms(now - r.last));
    r.last = now;
}

void StartupPhases::Note(std::string_view what, double ms) {
    Record &r = TheRecord();
    std::lock_guard lock(r.mutex);
    if (!r.finished) {
        Add(r.notes, what, ms);
    }
}

double StartupPhases::SinceStart() { return Ms(Clock::now() - START); }

std::string StartupPhases::Finish() {
    Record &r = TheRecord();
    std::lock_guard lock(r.mutex);
    if (r.finished) {
        return {};
    }
    r.finished = true;
    std::string line = "start-up: " + Join(r.steps);
    if (!r.notes.empty()) {
        line += " (beside: " + Join(r.notes) + ")";
    }
    // The total runs to the last Mark, not to this call, so the final step must be marked before
    // Finish.
    return line + "; first frame " + std::to_string(std::lround(Ms(r.last - START))) + " ms";
}

} // namespace host
