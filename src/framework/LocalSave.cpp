/*
 * Reads and writes typed values through the host's key-value store, which itself is used only for
 * integers and strings. Doubles and 64-bit integers are turned into text on writing and parsed
 * back on reading. The range readers run the plain getters first and then clamp the result,
 * without writing the corrected value back.
 */
#include "framework/LocalSave.h"

#include "framework/Util.h"
#include "host/KeyValueStore.h"
#include "host/Log.h"
#include "host/Services.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace {
host::KeyValueStore &Store() { return host::Services::Get().Store(); }
} // namespace

int LocalSave::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }

std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}

bool LocalSave::GetBool(std::string_view key, bool defaultValue) {
    // The default passes through the same 1 or 0 encoding as a stored value, so a missing key
    // yields exactly the default.
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void LocalSave::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void LocalSave::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
void LocalSave::SetBool(std::string_view key, bool value) { Store().SetInt(key, value ? 1 : 0); }
bool LocalSave::HasKey(std::string_view key) { return Store().HasKey(key); }

double LocalSave::GetDouble(std::string_view key, std::string_view defaultText) {
    double value = 0;
    // The parse result is not checked: value starts at 0, which is what bad text reads as.
    Util::TryDoubleParse(GetString(key, defaultText), value);
    return value;
}

namespace {

// Room for the widest whole number a double holds ("-" and 309 digits).
using DoubleText = std::array<char, 320>;

// The stored text of a double, written into the caller's buffer: the wallets
// are saved on every change and their numbers outgrow a short string's room.
std::string_view FormatDoubleInto(double value, DoubleText &buffer) {
    // Non-finite values get fixed words, since rounding and digit formatting apply only to finite
    // numbers.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // std::round takes halves away from zero, as the "0" format does.
    double r = std::round(value);
    if (r == 0) {
        // Tests the unrounded value: -0.3 rounds to zero and is stored as "-0", while an exact
        // zero of either sign gives "0".
        return (value < 0) ? "-0" : "0";
    }
    auto result = fmt::format_to_n(buffer.data(), buffer.size(), "{:.0f}", r);
    // format_to_n reports the untruncated length, so the minimum keeps the view inside the buffer.
    // The view points into the caller's buffer and lives no longer than it.
    return {buffer.data(), std::min(result.size, buffer.size())};
}

} // namespace

std::string LocalSave::FormatDouble(double value) {
    DoubleText buffer;
    return std::string(FormatDoubleInto(value, buffer));
}

void LocalSave::SetDouble(std::string_view key, double value) {
    DoubleText buffer;
    SetString(key, FormatDoubleInto(value, buffer));
}

int64_t LocalSave::GetInt64(std::string_view key, std::string_view defaultText) {
    std::string text = GetString(key, defaultText);
    int64_t value = 0;
    const char *begin = text.data();
    const char *end = text.data() + text.size();
    while (begin < end && *begin == ' ') {
        ++begin;
    }
    // from_chars accepts neither leading spaces nor a plus sign, so both are skipped by hand.
    if (begin < end && *begin == '+') {
        ++begin;
    }
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole text must be consumed: "12x" or "12 " is rejected, as are empty text and numbers
    // beyond 64 bits.
    if (ec != std::errc() || ptr != end) {
        host::Log::Error(text + " Error:Input string was not in a correct format.");
        return 0;
    }
    return value;
}

void LocalSave::SetInt64(std::string_view key, int64_t value) { SetString(key, std::to_string(value)); }

namespace {

// Needs lo <= hi. With the range 0 to 10, a value of 12 is read as 10 and -3 as 0.
template <class T> T Clamped(std::string_view key, T value, T lo, T hi) {
    if (value >= lo && value <= hi) {
        return value;
    }
    T kept = value < lo ? lo : hi;
    host::Log::Error(fmt::format("Save key {} out of range: {}, read as {}", key, value, kept));
    return kept;
}

} // namespace

int LocalSave::GetIntInRange(std::string_view key, int defaultValue, int lo, int hi) {
    return Clamped(key, GetInt(key, defaultValue), lo, hi);
}

double LocalSave::GetDoubleInRange(std::string_view key, double lo, double hi, std::string_view defaultText) {
    double value = GetDouble(key, defaultText);
    // NaN fails every comparison and would come out of Clamped as hi, so non-finite values bypass
    // it.
    return std::isfinite(value) ? Clamped(key, value, lo, hi) : value;
}

int64_t LocalSave::GetInt64InRange(std::string_view key, int64_t lo, int64_t hi,
                                   std::string_view defaultText) {
    return Clamped(key, GetInt64(key, defaultText), lo, hi);
}
