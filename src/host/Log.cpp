/*
 * Hands each line first to the live captures and then, if its level reaches the threshold, to one
 * spdlog console logger. Info, Warning and Error all go through Write, so captures and threshold
 * treat them alike. Captures add themselves to the shared state when constructed and leave it when
 * destroyed, and Write fills their line lists directly.
 */
#include "host/Log.h"

#include <algorithm>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace host {
namespace {

struct LogState {
    LogLevel level = LogLevel::Info;
    // Not owned: a capture's destructor takes its pointer out again.
    std::vector<LogCapture *> captures;
    std::shared_ptr<spdlog::logger> logger;
};

LogState &State() {
    static LogState state;
    // Made on the first call only, since spdlog refuses a second logger of the same name.
    if (!state.logger) {
        state.logger = spdlog::stdout_color_mt("stackyard");
        state.logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        // The logger lets every level through, so the threshold in Write is the one filter.
        state.logger->set_level(spdlog::level::trace);
        state.logger->flush_on(spdlog::level::info);
    }
    return state;
}

} // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState &state = State();
    // This runs before the threshold test: with the level at Error, an Info line still reaches the
    // captures but not the console.
    for (LogCapture *capture : state.captures) {
        capture->m_lines.push_back({level, std::string(message)});
    }
    if (level < state.level) {
        return;
    }
    switch (level) {
    case LogLevel::Info:
        // The message is an argument, not the format string, so braces in it print as they stand.
        state.logger->info("{}", message);
        break;
    case LogLevel::Warning:
        state.logger->warn("{}", message);
        break;
    case LogLevel::Error:
        state.logger->error("{}", message);
        break;
    }
}

void Log::SetLevel(LogLevel level) { State().level = level; }
LogLevel Log::GetLevel() { return State().level; }

bool Log::ParseLevel(std::string_view text, LogLevel &out) {
    if (text == "info") {
        out = LogLevel::Info;
    } else if (text == "warning") {
        out = LogLevel::Warning;
    } else if (text == "error") {
        out = LogLevel::Error;
    } else {
        // Here out keeps its old value. Matching is exact, so "Info" fails too.
        return false;
    }
    return true;
}

LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() {
    auto &captures = State().captures;
    // Removal goes by address, so captures may end in any order.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const LogLine &l) { return l.level == level && l.text == text; });
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const LogLine &l) { return l.text.find(fragment) != std::string::npos; });
}

size_t LogCapture::Count(LogLevel level) const {
    return std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine &l) { return l.level == level; });
}

} // namespace host
