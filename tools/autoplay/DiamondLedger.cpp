/*
 * Books changes of the diamond wallet under readable names and prints the totals. ForegroundWindow
 * picks the window a change belongs to, Name turns that window, the last tap and the sign of the
 * change into a source or sink, and Add puts the amount into the earned or the spent map. Totals
 * are summed from those two maps when asked for, so there is no separate total to keep in step.
 */
#include "DiamondLedger.h"

#include "ui/WindowMgr.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string_view>

namespace autoplay {

namespace {

// Windows that are the main screen, pass by on their own, or play an advert for the window below.
constexpr std::array<std::string_view, 5> PASSING_WINDOWS{"MainWindow", "TopDataWindow", "MsgTipWindow",
                                                          "LoadingWindow", "SponsorWindow"};

struct WindowName {
    std::string_view window;
    std::string_view earned; // what a gain there is
    std::string_view spent;  // what a loss there is
};
constexpr std::array<WindowName, 9> NAMES{{
    {"MissionWindow", "missions", "missions"},
    {"SpinWindow", "spin wheel", "spin wheel"},
    {"AchievementWindow", "achievements", "achievements"},
    {"CEOWindow", "CEO window", "CEO hires"},
    {"CEOUpgradeWindow", "CEO window", "CEO levels"},
    {"UpgradeWindow", "research window", "epic research"},
    {"ShopWindow", "shop", "shop"},
    {"OfflineWindow", "offline reward", "offline reward x3"},
    {"", "main screen", "countdown skips"},
}};

double Sum(const std::map<std::string, double> &m) {
    return std::accumulate(m.begin(), m.end(), 0.0, [](double s, const auto &kv) { return s + kv.second; });
}

void PrintSide(std::FILE *out, const char *title, const std::map<std::string, double> &side) {
    std::fprintf(out, "diamonds %s: %.0f", title, Sum(side));
    // The first entry opens the bracket and later ones follow a comma; an empty side prints just
    // its total of 0.
    const char *sep = " (";
    for (const auto &[name, amount] : side) {
        std::fprintf(out, "%s%s %.0f", sep, name.c_str(), amount);
        sep = ", ";
    }
    std::fprintf(out, "%s\n", side.empty() ? "" : ")");
}

} // namespace

std::string DiamondLedger::Name(const std::string &window, const std::string &lastTap, double delta) {
    // Decided before the table because a loss here has two possible sinks; a gain falls through to
    // the table's row.
    if (window == "CEOWindow" && delta < 0) {
        // The window hires (its hire button) and levels up the hired (each row's button).
        const std::string_view hire = "hire/btnHire";
        const bool hired = lastTap.size() >= hire.size() && lastTap.ends_with(hire);
        return hired ? "CEO hires" : "CEO levels";
    }
    for (const WindowName &n : NAMES) {
        if (n.window == window) {
            return std::string(delta >= 0 ? n.earned : n.spent);
        }
    }
    // A window without a row in the table is booked under its own name, so its diamonds still
    // count.
    return window;
}

std::string DiamondLedger::ForegroundWindow() {
    const std::vector<std::string> &open = WindowMgr::Instance().OpenList();
    // Searched from the back, so the last entry that is not passing wins: MainWindow, ShopWindow,
    // SponsorWindow gives ShopWindow.
    const auto front = std::find_if(open.rbegin(), open.rend(), [](const std::string &w) {
        return std::find(PASSING_WINDOWS.begin(), PASSING_WINDOWS.end(), w) == PASSING_WINDOWS.end();
    });
    return front == open.rend() ? std::string() : *front;
}

void DiamondLedger::Add(const std::string &name, double delta) {
    if (delta > 0) {
        earned[name] += delta;
    } else if (delta < 0) {
        // Subtracting a negative change keeps the amount positive: -30 adds 30. A change of zero
        // makes no entry.
        spent[name] -= delta;
    }
}

double DiamondLedger::Earned() const { return Sum(earned); }
double DiamondLedger::Spent() const { return Sum(spent); }

void DiamondLedger::Print(std::FILE *out, double playedSeconds) const {
    PrintSide(out, "earned", earned);
    PrintSide(out, "spent", spent);
    // Counts at least one second, so a run with no play yet does not divide by zero.
    const double hours = std::max(playedSeconds, 1.0) / 3600.0;
    std::fprintf(out, "diamonds earned : spent = ");
    if (Spent() > 0) {
        std::fprintf(out, "%.2f", Earned() / Spent());
    } else {
        std::fprintf(out, "-");
    }
    std::fprintf(out, "; per hour played: %.1f earned, %.1f spent (diamonds.csv)\n", Earned() / hours,
                 Spent() / hours);
}

} // namespace autoplay
