/*
 * Converts a stored integer, real or character value to the kind asked for. Integers and reals
 * convert directly; characters are parsed first, and raw bytes must spell a number even to be read
 * as a string. Values outside the target range are clamped with a warning, while unreadable ones
 * log an error and give nullopt. The key serves only to name the value in those log lines.
 */
#include "host/StoredValue.h"

#include "host/Log.h"

#include <fmt/format.h>

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>

namespace host {

namespace {

std::string_view Trimmed(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The whole text as an integer (digits only, a sign allowed).
std::optional<int64_t> ParseInteger(std::string_view text) {
    text = Trimmed(text);
    // from_chars accepts a leading minus but not a plus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must use up the whole text, so "12abc" and "777.5" both fail here. Digits too long
    // for 64 bits fail as well, and AsInt then tries them as a real.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The whole text as a number, including the words the game writes for the
// doubles it cannot print as digits.
std::optional<double> ParseReal(std::string_view text) {
    text = Trimmed(text);
    bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || negative)) {
        text.remove_prefix(1);
    }
    if (text == "Infinity") {
        return negative ? -HUGE_VAL : HUGE_VAL;
    }
    if (text == "NaN") {
        return NAN;
    }
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The sign was already taken off, so a second one, as in "--5", is refused; from_chars would
    // accept the minus.
    if (text.empty() || text.front() == '+' || text.front() == '-' || end != text.data() + text.size()) {
        return std::nullopt;
    }
    if (ec == std::errc::result_out_of_range) {
        // Too large for a double: its sign's infinity; too small: zero.
        size_t e = text.find_first_of("eE");
        // from_chars leaves value untouched when out of range, so the text decides: "1e-400" has a
        // minus after the e and becomes 0, "1e400" becomes infinity. Without an exponent, a
        // leading 0 or point means tiny.
        bool tiny = e != std::string_view::npos ? text.find('-', e) != std::string_view::npos
                                                : text.front() == '0' || text.front() == '.';
        value = tiny ? 0.0 : HUGE_VAL;
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

void OutOfRange(std::string_view key, std::string_view stored, std::string_view read) {
    Log::Warning("save value " + std::string(key) + " = " + std::string(stored) +
                 " is out of range; read as " + std::string(read));
}

std::optional<int> ClampToInt(std::string_view key, int64_t value) {
    if (value > INT_MAX || value < INT_MIN) {
        int clamped = value > INT_MAX ? INT_MAX : INT_MIN;
        OutOfRange(key, std::to_string(value), std::to_string(clamped));
        return clamped;
    }
    return static_cast<int>(value);
}

std::optional<int> RoundToInt(std::string_view key, double value) {
    if (std::isnan(value)) {
        Log::Error("save value " + std::string(key) + " is not a number: NaN");
        return std::nullopt;
    }
    // The limits lie half a step outside int, so 2147483647.4 still rounds to INT_MAX without a
    // warning and 2147483647.5 is clamped. Infinities are clamped too, which keeps the llround
    // result within int.
    if (value >= INT_MAX + 0.5 || value <= INT_MIN - 0.5) {
        int clamped = value > 0 ? INT_MAX : INT_MIN;
        OutOfRange(key, fmt::format("{}", value), std::to_string(clamped));
        return clamped;
    }
    return static_cast<int>(std::llround(value));
}

float ToFloat(std::string_view key, double value) {
    // Only finite values are clamped, such as 1e39 to FLT_MAX; infinities and NaN pass through as
    // floats.
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
        float clamped = value > 0 ? FLT_MAX : -FLT_MAX;
        OutOfRange(key, fmt::format("{}", value), fmt::format("{}", clamped));
        return clamped;
    }
    return static_cast<float>(value);
}

// As the game writes numbers: whole ones in digits, infinities and NaN in words.
std::string RealText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Prints 5000000.0 as "5000000", with no point or exponent.
    if (value == std::trunc(value) && std::fabs(value) < 9.2e18) {
        return fmt::format("{:.0f}", value);
    }
    return fmt::format("{}", value);
}

} // namespace

// Callers must have ruled out the integer and real cases, since std::get throws on any other
// alternative. Raw bytes are logged by length instead of content.
std::optional<double> StoredValue::Number(std::string_view key) const {
    const Chars &chars = std::get<Chars>(m_value);
    if (auto number = ParseReal(chars.text)) {
        return number;
    }
    Log::Error("save value " + std::string(key) + " is not a number: " +
               (chars.bytes ? std::to_string(chars.text.size()) + " raw bytes" : std::string(chars.text)));
    return std::nullopt;
}

std::optional<int> StoredValue::AsInt(std::string_view key) const {
    if (const auto *integer = std::get_if<int64_t>(&m_value)) {
        return ClampToInt(key, *integer);
    }
    if (const auto *real = std::get_if<double>(&m_value)) {
        return RoundToInt(key, *real);
    }
    // Digits are read as an integer first, so no digit is lost to a double.
    if (auto integer = ParseInteger(std::get<Chars>(m_value).text)) {
        return ClampToInt(key, *integer);
    }
    // Reached by text like "777.5", which rounds to 778, and by "99999999999999999999", which
    // overflows int64 and is clamped to INT_MAX.
    auto number = Number(key);
    return number ? RoundToInt(key, *number) : std::nullopt;
}

std::optional<float> StoredValue::AsFloat(std::string_view key) const {
    if (const auto *integer = std::get_if<int64_t>(&m_value)) {
        // Every int64 lies within float's range, so no clamp is needed, though large values lose
        // digits: 16777217 reads as 16777216.
        return static_cast<float>(*integer);
    }
    if (const auto *real = std::get_if<double>(&m_value)) {
        return ToFloat(key, *real);
    }
    auto number = Number(key);
    return number ? std::optional<float>(ToFloat(key, *number)) : std::nullopt;
}

std::optional<std::string> StoredValue::AsString(std::string_view key) const {
    if (const auto *integer = std::get_if<int64_t>(&m_value)) {
        return std::to_string(*integer);
    }
    if (const auto *real = std::get_if<double>(&m_value)) {
        return RealText(*real);
    }
    const Chars &chars = std::get<Chars>(m_value);
    // Text is returned without a check. For bytes, Number serves as the test and logs a failure;
    // on success the original characters are returned, not a reformatted number.
    if (!chars.bytes || Number(key)) {
        return std::string(chars.text);
    }
    return std::nullopt;
}

} // namespace host
