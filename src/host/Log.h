#pragma once
// The game's log: three levels over spdlog. Tests install a LogCapture to
// assert on exact lines.
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    // Writing
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Lines below this level are dropped (the capture still sees every line).
    static void SetLevel(LogLevel level);
    static LogLevel GetLevel();
    // Parses "info", "warning" or "error"; false for anything else.
    static bool ParseLevel(std::string_view text, LogLevel &out);
};

struct LogLine {
    LogLevel level;
    std::string text;
};

// While alive, records every line written (all levels). Nested captures each see all lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    const std::vector<LogLine> &Lines() const { return m_lines; }
    // True when some line of the level equals text exactly.
    bool Has(LogLevel level, std::string_view text) const;
    // True when some line of any level contains the fragment.
    bool Contains(std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear() { m_lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> m_lines;
};

} // namespace host
