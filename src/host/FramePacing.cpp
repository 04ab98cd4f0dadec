/*
 * Measures how long each frame and its parts take, then writes a CSV file and returns a one-line
 * summary. Begin closes the previous frame and opens the next; Timer and Note add to the newest
 * frame in between. Recording is on while the shared record has a path, taken from
 * STACKYARD_FRAME_TRACE or set by RecordTo. Finish must come last, since it drops the frame still
 * open and empties the list.
 */
#include "host/FramePacing.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace host {

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t MOST_FRAMES = 60 * 60 * 30; // half an hour at 60 fps; later frames are not kept
constexpr size_t WORST_SHOWN = 5;
constexpr const char *PART_NAMES[] = {"events", "wait",     "physics", "ui",
                                      "scene",  "routines", "logic",   "draw"};
// The names are looked up by FramePart value, so a new part needs its name at the same position.
// This checks only the count, not the order.
static_assert(std::size(PART_NAMES) == static_cast<size_t>(FramePart::COUNT));

struct Frame {
    double intervalUs = 0;
    std::array<double, static_cast<size_t>(FramePart::COUNT)> partsUs{};
    // The extra character holds the terminating null that Note and WriteCsv rely on.
    std::array<char, FramePacing::NOTE_CHARS + 1> note{}; // what happened in it, "" for nothing
};

struct Record {
    std::string path;
    std::vector<Frame> frames;
    // Steady-clock microseconds. It is read only when a frame exists, and by then Begin has set
    // it, so -1 never enters a subtraction.
    int64_t lastBegin = -1;
    // Set by the first Begin that finds the list at its limit; from then on Add and Note change
    // nothing.
    bool full = false;
    Record() {
        if (const char *env = std::getenv("STACKYARD_FRAME_TRACE"); env && *env) {
            Open(env);
        }
    }
    void Open(std::string to) {
        path = std::move(to);
        frames.clear();
        frames.reserve(MOST_FRAMES); // no allocation while the game runs
        lastBegin = -1;
        full = false;
    }
    bool On() const { return !path.empty(); }
};

// Nothing locks this record, so the recording calls belong on one thread.
Record &TheRecord() {
    static Record record;
    return record;
}

int64_t NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

double Percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) {
        return 0;
    }
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())))];
}

// One row a frame: its number, interval, parts and notes (quoted: they may hold commas).
void WriteCsv(const Record &r) {
    FILE *out = std::fopen(r.path.c_str(), "w");
    if (!out) {
        return;
    }
    std::fprintf(out, "frame,interval_ms");
    for (const char *name : PART_NAMES) {
        std::fprintf(out, ",%s_ms", name);
    }
    std::fprintf(out, ",note\n");
    for (size_t i = 0; i < r.frames.size(); ++i) {
        const Frame &f = r.frames[i];
        std::fprintf(out, "%zu,%.3f", i, f.intervalUs / 1000.0);
        for (double us : f.partsUs) {
            std::fprintf(out, ",%.3f", us / 1000.0);
        }
        std::fputs(",\"", out);
        for (const char *c = f.note.data(); *c; ++c) {
            // A double quote would end the quoted field early, so it is written as a single one.
            std::fputc(*c == '"' ? '\'' : *c, out);
        }
        std::fputs("\"\n", out);
    }
    std::fclose(out);
}

} // namespace

bool FramePacing::Enabled() { return TheRecord().On(); }

void FramePacing::RecordTo(std::string path) { TheRecord().Open(std::move(path)); }

void FramePacing::Begin() {
    Record &r = TheRecord();
    if (!r.On()) {
        return;
    }
    int64_t now = NowUs();
    // Must come before the limit check: the Begin that finds the list full still closes the last
    // kept frame, and only then sets full.
    if (!r.frames.empty() && !r.full) {
        r.frames.back().intervalUs = static_cast<double>(now - r.lastBegin); // the frame that ended
    }
    if (r.frames.size() >= MOST_FRAMES) {
        r.full = true;
    } else {
        r.frames.emplace_back();
    }
    r.lastBegin = now;
}

void FramePacing::Add(FramePart part, double us) {
    Record &r = TheRecord();
    if (r.On() && !r.frames.empty() && !r.full) {
        // Times add up, so a part that is timed several times in one frame shows its total.
        r.frames.back().partsUs[static_cast<size_t>(part)] += us;
    }
}

void FramePacing::Note(std::string_view what, std::string_view detail) {
    Record &r = TheRecord();
    if (!r.On() || r.frames.empty() || r.full || what.empty()) {
        return;
    }
    // Notes of one frame are joined: "load" followed by a note "open" with the detail "shop" reads
    // "load; open shop".
    std::array<char, NOTE_CHARS + 1> &note = r.frames.back().note;
    size_t used = std::strlen(note.data());
    auto put = [&](std::string_view text) {
        // Text beyond the room left is cut. Each copy is capped this way, so used never exceeds
        // NOTE_CHARS and the subtraction cannot wrap.
        size_t n = std::min(text.size(), NOTE_CHARS - used);
        std::memcpy(note.data() + used, text.data(), n);
        used += n;
        // Ended after each piece, because the next Note finds its place with strlen.
        note[used] = '\0';
    };
    if (used > 0) {
        put("; ");
    }
    put(what);
    if (!detail.empty()) {
        put(" ");
        put(detail);
    }
}

FramePacing::Timer::Timer(FramePart part) : m_part(part) {
    // The clock is read only while recording is on; the destructor takes a negative m_start to
    // mean that nothing was timed.
    if (Enabled()) {
        m_start = NowUs();
    }
}

FramePacing::Timer::~Timer() {
    if (m_start >= 0) {
        Add(m_part, static_cast<double>(NowUs() - m_start));
    }
}

std::string FramePacing::Finish() {
    Record &r = TheRecord();
    // When the list is full, its last frame was already closed by the Begin that hit the limit, so
    // it stays.
    if (!r.full && !r.frames.empty()) {
        r.frames.pop_back(); // the last frame began but no next one ended it
    }
    // Two closed frames are the minimum: the first is left out below, and order.front() needs at
    // least one entry.
    if (!r.On() || r.frames.size() < 2) {
        return {};
    }
    WriteCsv(r);
    // The first frame (its start-up work) is left out of the figures.
    std::vector<double> intervals;
    // Holds frame indexes rather than frames, so after sorting the summary still names the same
    // numbers as the CSV rows.
    std::vector<size_t> order;
    size_t hitches = 0;
    for (size_t i = 1; i < r.frames.size(); ++i) {
        intervals.push_back(r.frames[i].intervalUs / 1000.0);
        order.push_back(i);
        hitches += intervals.back() > HITCH_MS ? 1 : 0;
    }
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return r.frames[a].intervalUs > r.frames[b].intervalUs; });
    char buf[256];
    std::snprintf(
        buf, sizeof buf,
        "frame pacing: %zu frames, interval median %.1f ms, 99%% %.1f ms, worst %.1f ms, %zu over %.0f ms;",
        intervals.size(), Percentile(intervals, 0.5), Percentile(intervals, 0.99),
        r.frames[order.front()].intervalUs / 1000.0, hitches, HITCH_MS);
    std::string line = buf;
    // Lists the slowest frames first, with the time of each part, and fewer than WORST_SHOWN when
    // the recording is short.
    for (size_t k = 0; k < std::min(WORST_SHOWN, order.size()); ++k) {
        const Frame &f = r.frames[order[k]];
        std::snprintf(buf, sizeof buf, " #%zu %.1f ms (", order[k], f.intervalUs / 1000.0);
        line += buf;
        for (size_t p = 0; p < f.partsUs.size(); ++p) {
            std::snprintf(buf, sizeof buf, "%s%s %.1f", p ? ", " : "", PART_NAMES[p], f.partsUs[p] / 1000.0);
            line += buf;
        }
        if (f.note[0] != '\0') {
            line += std::string("; ") + f.note.data();
        }
        line += ")";
    }
    // The path stays set, so a later Finish with enough frames overwrites the same file.
    r.frames.clear();
    return line;
}

} // namespace host
