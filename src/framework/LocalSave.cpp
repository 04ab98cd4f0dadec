#include "framework/LocalSave.h"

#include "framework/Util.h"
#include "host/KeyValueStore.h"
#include "host/Log.h"
#include "host/Services.h"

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
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void LocalSave::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void LocalSave::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
void LocalSave::SetBool(std::string_view key, bool value) { Store().SetInt(key, value ? 1 : 0); }
bool LocalSave::HasKey(std::string_view key) { return Store().HasKey(key); }

double LocalSave::GetDouble(std::string_view key, std::string_view defaultText) {
    double value = 0;
    Util::TryDoubleParse(GetString(key, defaultText), value);
    return value;
}

std::string LocalSave::FormatDouble(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // std::round takes halves away from zero, as the "0" format does.
    double r = std::round(value);
    if (r == 0) {
        return (value < 0) ? "-0" : "0";
    }
    return fmt::format("{:.0f}", r);
}

void LocalSave::SetDouble(std::string_view key, double value) { SetString(key, FormatDouble(value)); }

int64_t LocalSave::GetInt64(std::string_view key, std::string_view defaultText) {
    std::string text = GetString(key, defaultText);
    int64_t value = 0;
    const char *begin = text.data();
    const char *end = text.data() + text.size();
    while (begin < end && *begin == ' ') {
        ++begin;
    }
    if (begin < end && *begin == '+') {
        ++begin;
    }
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end) {
        host::Log::Error(text + " Error:Input string was not in a correct format.");
        return 0;
    }
    return value;
}

void LocalSave::SetInt64(std::string_view key, int64_t value) { SetString(key, std::to_string(value)); }
