#pragma once
// DiamondLedger: where the bot's diamonds came from and went, by source and
// sink. A change of the diamond wallet is put down to the window in front when
// it happens (the missions window's collect, the wheel's spin, a CEO hire, an
// epic research level, a shop item, the offline reward's x3); a change with no
// window open is a countdown skip on the factory. Kept across restarts in the
// run's state file, and printed in the report.
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace autoplay {

class DiamondLedger {
public:
    // The source or sink a change of `delta` diamonds made with `window` in front is put down to;
    // `lastTap` (the path of the bot's last tap) tells a CEO hire from a CEO level.
    static std::string Name(const std::string &window, const std::string &lastTap, double delta);
    // The foreground window now ("" for the main screen), adverts looked through.
    static std::string ForegroundWindow();

    void Add(const std::string &name, double delta);
    double Earned() const;
    double Spent() const;

    // The report's lines: each source and sink, the totals, their ratio and the rate per hour played.
    void Print(std::FILE *out, double playedSeconds) const;

    std::map<std::string, double> earned; // by source, positive
    std::map<std::string, double> spent;  // by sink, positive
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(DiamondLedger, earned, spent)
};

} // namespace autoplay
