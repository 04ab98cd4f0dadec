/*
 * Turns a run's record into a text report and its samples into an SVG chart. PrintReport ends with
 * PrintPacing, which finds milestones by their text, so the names there have to match the ones
 * Progress notes. WritePlot works from samples.csv alone: ReadSamples parses it, WritePlot fixes
 * the scales and draws the grid, and Polyline places each curve on those scales.
 */
#include "Report.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace autoplay {

std::string Clock(double seconds) {
    // Fractions are cut off and hours run on past a day: 3725.9 gives 1:02:05 and 90000 gives
    // 25:00:00.
    const long long s = static_cast<long long>(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

namespace {

// The played time of the first milestone named so, or below zero when the run never got there.
double TimeOf(const Progress &p, const std::string &name) {
    for (const Milestone &m : p.milestones) {
        if (m.name == name) {
            return m.seconds;
        }
    }
    return -1;
}

// The game's pacing aims beside what this run measured.
void PrintPacing(const Progress &p, std::FILE *out) {
    auto at = [&](const std::string &name) {
        const double t = TimeOf(p, name);
        return t < 0 ? std::string("not reached") : Clock(t);
    };
    // The first world is done when the second is entered.
    std::string world = "not reached";
    int worlds = 0;
    for (const Milestone &m : p.milestones) {
        // The count goes up only for names that start with "world ", so the loop stops at the
        // second world noted.
        if (m.name.rfind("world ", 0) == 0 && ++worlds == 2) {
            world = Clock(m.seconds) + " (" + m.name + ")";
            break;
        }
    }
    std::fprintf(out, "\npacing            measured     aim\n");
    std::fprintf(out, "first purchase    %-12s within 0:00:10\n", at("first purchase").c_str());
    std::fprintf(out, "longest wait      %-12s at most 30 s in the first 10 minutes\n",
                 (std::to_string(static_cast<int>(p.longestWaitEarly)) + " s").c_str());
    std::fprintf(out, "factory 1         %-12s complete in 0:45:00-1:30:00\n",
                 at("factory 1 complete").c_str());
    std::fprintf(out, "first world       %s, aim 4:00:00-8:00:00\n", world.c_str());
}

} // namespace

void PrintReport(const Progress &p, std::FILE *out) {
    std::fprintf(out, "%-12s  %s\n", "played", "milestone");
    for (const Milestone &m : p.milestones) {
        std::fprintf(out, "%12s  %s\n", Clock(m.seconds).c_str(), m.name.c_str());
    }
    std::fprintf(out, "\nplayed %s in %d processes (%d restarts), away %s\n", Clock(p.seconds).c_str(),
                 p.segments, p.restarts, Clock(p.absentSeconds).c_str());
    std::fprintf(
        out, "longest wait for an affordable build or upgrade: %.0f s, until %s (first 10 minutes: %.0f s)\n",
        p.longestWait, Clock(p.longestWaitEnd).c_str(), p.longestWaitEarly);
    std::fprintf(out, "taps:");
    for (const auto &[kind, count] : p.taps) {
        std::fprintf(out, " %s %d", kind.c_str(), count);
    }
    std::fprintf(out, "\n");
    p.diamonds.Print(out, p.seconds);
    std::fprintf(out, "log: %d warnings, %d errors (log.tsv)\n", p.warnings, p.errors);
    std::fprintf(out, "amounts not finite or below zero: %d samples\n", p.badAmounts);
    std::fprintf(
        out, "resident memory: %.1f MB after the first load, %.1f MB at the end; largest journal %.2f MB\n",
        p.firstResidentMb, p.lastResidentMb, p.largestJournalMb);
    PrintPacing(p, out);
}

namespace {

struct Row {
    double t, cash, income, diamonds;
};

std::vector<Row> ReadSamples(const std::string &folder) {
    std::vector<Row> rows;
    std::ifstream in(folder + "/samples.csv");
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        // With spaces for commas the stream can read the columns: 60,100,50,2.5,10 gives time 60,
        // cash 150, income 2.5 and diamonds 10. A line with fewer than five numbers is dropped.
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        Row r{};
        double factoryCash = 0;
        if (fields >> r.t >> r.cash >> factoryCash >> r.income >> r.diamonds) {
            r.cash += factoryCash;
            rows.push_back(r);
        }
    }
    return rows;
}

std::string Polyline(const std::vector<Row> &rows, double Row::*field, double tMax, double lo, double hi,
                     const char *colour) {
    std::ostringstream s;
    s << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\" points=\"";
    // Thins long runs: 4500 rows give a step of 3 and 1500 points, while 2000 rows are all drawn.
    // The points stay below 3000.
    const size_t step = std::max<size_t>(1, rows.size() / 1500);
    for (size_t i = 0; i < rows.size(); i += step) {
        // Amounts under 1 are drawn as 1, since zero and negative amounts have no logarithm to
        // plot.
        const double v = std::log10(std::max(1.0, rows[i].*field));
        // The chart spans x 60 to 940 and y 440 up to 40, as y grows downwards. Half of tMax lands
        // at x 500; with lo 0 and hi 6, an amount of 1000 lands at y 240. hi must be above lo.
        s << 60 + 880 * rows[i].t / tMax << "," << 440 - 400 * (v - lo) / (hi - lo) << " ";
    }
    s << "\"/>\n";
    return s.str();
}

} // namespace

bool WritePlot(const std::string &folder) {
    const std::vector<Row> rows = ReadSamples(folder);
    if (rows.empty()) {
        // Leaves before the file is opened, so an earlier plot stays as it was.
        return false;
    }
    // Takes the last row as the latest; at least 1, so Polyline does not divide by zero.
    const double tMax = std::max(1.0, rows.back().t);
    double hi = 1;
    for (const Row &r : rows) {
        hi = std::max({hi, std::log10(std::max(1.0, r.cash)), std::log10(std::max(1.0, r.income))});
    }
    // Starting at 1 and rounding up gives at least one decade and a top line on a power of ten: a
    // peak of 2.5 million has the logarithm 6.4 and gives 7.
    hi = std::ceil(hi);
    std::ofstream svg(folder + "/plot.svg", std::ios::trunc);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"500\" font-family=\"DejaVu "
           "Sans\" "
           "font-size=\"13\">\n<rect width=\"1000\" height=\"500\" fill=\"#FFFFFF\"/>\n";
    for (int e = 0; e <= static_cast<int>(hi); ++e) {
        // The same formula as in Polyline with lo at 0; change both together or the curves no
        // longer fit the grid.
        const double y = 440 - 400 * e / hi;
        svg << "<line x1=\"60\" x2=\"940\" y1=\"" << y << "\" y2=\"" << y << "\" stroke=\"#E0E0E0\"/>"
            << "<text x=\"54\" y=\"" << y + 4 << "\" text-anchor=\"end\">1e" << e << "</text>\n";
    }
    for (int k = 0; k <= 4; ++k) {
        svg << "<text x=\"" << 60 + 220 * k << "\" y=\"462\" text-anchor=\"middle\">" << Clock(tMax * k / 4)
            << "</text>\n";
    }
    svg << Polyline(rows, &Row::cash, tMax, 0, hi, "#E0A000")
        << Polyline(rows, &Row::income, tMax, 0, hi, "#0080C8");
    svg << "<text x=\"70\" y=\"24\" fill=\"#E0A000\">cash (wallet + factory)</text>"
           "<text x=\"280\" y=\"24\" fill=\"#0080C8\">income per second</text>"
           "<text x=\"500\" y=\"490\" text-anchor=\"middle\">time played (h:mm:ss); cash and income "
           "on a log scale</text>\n</svg>\n";
    // False when the file could not be opened or a write has failed by now.
    return static_cast<bool>(svg);
}

} // namespace autoplay
