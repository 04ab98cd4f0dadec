#pragma once
// The local analytics log: every event is appended to "events.jsonl" in the
// data folder as one JSON object per line (time, kind, name, fields) and
// written to the game log. Without a data folder only the log line is kept.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class EventKind {
    Design = 0, // design events of the game and the ad flows
    Custom = 1, // the game's own events ("production:...")
    Social = 2, // the social-network milestones ("ad_Reward_Count_5")
};

using EventFields = std::vector<std::pair<std::string, std::string>>;

class AnalyticsLog {
public:
    static constexpr std::string_view FILE_NAME = "events.jsonl";

    // Appends one event; a file that cannot be opened is logged once per failure.
    static void Write(EventKind kind, std::string_view name, const EventFields &fields = {});

    // The kind as written in the file: "design", "custom", "social".
    static std::string_view KindName(EventKind kind);
    // The file the events go to, or empty without a data folder.
    static std::string FilePath();
};
