/*
 * Turns one event into a JSON record and a readable log line, both built from the same fields.
 * Write logs before it asks FilePath where to append, so an event still reaches the game log when
 * there is no data folder or the file will not open. Nothing is kept between calls: the file is
 * opened and closed again for each event.
 */
#include "ads/AnalyticsLog.h"

#include "host/Log.h"
#include "host/Platform.h"
#include "host/Services.h"
#include "host/WallClock.h"

#include <fstream>
#include <nlohmann/json.hpp>

std::string_view AnalyticsLog::KindName(EventKind kind) {
    switch (kind) {
    case EventKind::Design:
        return "design";
    case EventKind::Custom:
        return "custom";
    case EventKind::Social:
        return "social";
    }
    // Reached only by a value cast from outside the enumerators.
    return "unknown";
}

std::string AnalyticsLog::FilePath() {
    const std::string &dir = host::Services::Get().Device().DataDir();
    if (dir.empty()) {
        return {};
    }
    return dir + "/" + std::string(FILE_NAME);
}

void AnalyticsLog::Write(EventKind kind, std::string_view name, const EventFields &fields) {
    nlohmann::json fieldObj = nlohmann::json::object();
    for (const auto &[key, value] : fields) {
        // A key given twice keeps its last value.
        fieldObj[key] = value;
    }
    nlohmann::json line = {{"time", host::Services::Get().Clock().NowSecondsExact()},
                           {"kind", KindName(kind)},
                           {"name", name},
                           {"fields", fieldObj}};
    // Replace invalid UTF-8 rather than throw: an event name is never worth a crash.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string logLine = "analytics ";
    logLine.append(KindName(kind)).append(" ").append(name);
    if (!fields.empty()) {
        logLine.append(" ").append(fieldObj.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    host::Log::Info(logLine);

    std::string path = FilePath();
    if (path.empty()) {
        return;
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) {
        host::Log::Error("cannot open " + path + " for analytics events");
        return;
    }
    // The dump has no indentation and escapes line breaks inside values, so this newline is the
    // record's only one.
    out << text << '\n';
}
