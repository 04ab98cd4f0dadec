/*
 * Turns amounts, times and colour text into what the game displays, and supplies a random range
 * and a point rotation. ACNum and ACNumToRound take the same path: non-finite input leaves early,
 * the amount is divided by 1000 until it is below the limit, and the number of divisions picks the
 * suffix from the installed units table. Until SetUnitSource has been called, shortened amounts
 * come out without a suffix.
 */
#include "framework/ToolMgr.h"

#include "framework/NumberText.h"
#include "host/Log.h"
#include "host/Random.h"
#include "host/Services.h"
#include "host/ui/UiColor.h"

#include <cmath>
#include <cstring>
#include <glm/trigonometric.hpp>

namespace {

constexpr int MAX_UNIT_COUNT = 300; // beyond this 10^unitCount is no longer a finite limit

double Limit(int unitCount) {
    if (unitCount == 3) {
        return 1000.0; // what every label asks for
    }
    // The clamp keeps the limit between 1 and 10^300, so the division loops of the callers end for
    // finite input.
    unitCount = unitCount < 0 ? 0 : (unitCount > MAX_UNIT_COUNT ? MAX_UNIT_COUNT : unitCount);
    return std::pow(10.0, unitCount);
}

// Amounts that no division brings below the limit.
bool NonFinite(double num, std::string &out) {
    // NaN fails every comparison, so it would slip past the limit checks and reach the formatter.
    if (std::isnan(num)) {
        out = "NaN";
        return true;
    }
    if (std::isinf(num)) {
        out = num > 0 ? "\u221E" : "-\u221E";
        return true;
    }
    return false;
}

// Drops trailing zeros of a fraction, and the point when nothing is left after it.
size_t StripZeros(const char *text, size_t len) {
    // The text must contain a fraction: "1.50" becomes "1.5" and "2.00" becomes "2", but a plain
    // "100" would shrink to "1". The scan stops at index 1, so the first character stays.
    for (size_t i = len - 1; i >= 1; --i) {
        if (text[i] == '0') {
            --len;
            continue;
        }
        if (text[i] < '0' || text[i] > '9') {
            --len;
        }
        break;
    }
    return len;
}

std::string WithSuffix(const char *text, size_t len, std::string_view suffix) {
    std::string out;
    out.reserve(len + suffix.size());
    out.append(text, len);
    out.append(suffix);
    return out;
}

} // namespace

std::string ToolMgr::ACNum(double num, bool getFloat, int unitCount) const {
    std::string special;
    if (NonFinite(num, special)) {
        return special;
    }
    char buf[numbertext::MAX_FIXED];
    double limit = Limit(unitCount);
    // Small amounts keep their trailing zeros, since StripZeros is not applied on this path.
    if (num < limit) {
        return std::string(buf, numbertext::FormatFixed(num, getFloat ? 1 : 0, buf));
    }
    // With the default limit, 1234567 takes two divisions: num is 1.234567 and n is 2, which
    // prints as 1.23 and the suffix under key 1.
    int n = 0;
    while (num >= limit) {
        num /= 1000;
        ++n;
    }
    // Below 100 there are two decimals. From 100 up there is one, and only when the first decimal
    // digit is not 0: 123.456 has d = 4 and prints as 123.5, while 100.04 has d = 0 and prints as
    // 100.
    int decimals = 2;
    if (num >= 100) {
        double whole = std::trunc(num);
        int d = static_cast<int>(std::trunc((num - whole) * 10));
        decimals = d > 0 ? 1 : 0;
    }
    size_t len = numbertext::FormatFixed(num, decimals, buf);
    // Without a fraction the trailing zeros belong to the whole number and must stay.
    if (decimals > 0) {
        len = StripZeros(buf, len);
    }
    return WithSuffix(buf, len, UnitSuffix(n));
}

std::string ToolMgr::ACNumToRound(double num, int unitCount) const {
    std::string special;
    if (NonFinite(num, special)) {
        return special;
    }
    double limit = Limit(unitCount);
    int n = 0;
    // Amounts below the limit, negative ones included, skip the loop and get no suffix. 1600
    // becomes 1.6 with n = 1 and prints as 2 with the first suffix.
    while (num >= limit) {
        num /= 1000;
        ++n;
    }
    char buf[numbertext::MAX_FIXED];
    size_t len = numbertext::FormatFixed(num, 0, buf);
    return WithSuffix(buf, len, UnitSuffix(n));
}

std::string ToolMgr::GetUnit(int Units) const { return std::string(UnitSuffix(Units)); }

std::string_view ToolMgr::UnitSuffix(int units) const {
    // Either callback may still be null. The count of divisions starts at 1 but the table keys
    // start at 0, so one division reads key 0.
    if (!m_units.rowCount || !m_units.part || units < 1 || units >= m_units.rowCount()) {
        return {};
    }
    const std::string *part = m_units.part(units - 1);
    // The view points into the table's own string and is valid only as long as that string is; the
    // callers copy it at once.
    return part ? std::string_view(*part) : std::string_view();
}

std::string ToolMgr::GetTimeDesc(float _second, bool containZero) const {
    // Only an exact zero gives the dashes; 0.4 seconds shows as "00:00".
    if (_second == 0 && !containZero) {
        return "--:--";
    }
    // Negative or broken times show as zero rather than as "0-1:0-15".
    int s = 0;
    // This is the largest float below 2^31, and converting a greater one to int would be
    // undefined. NaN fails both comparisons and leaves s at 0.
    if (_second >= 2147483520.0f) {
        s = 2147483520;
    } else if (_second > 0) {
        s = static_cast<int>(_second);
    }
    // Fractions of a second are already cut off: 75.9 gives s = 75, minutes 1 and rest 15, shown
    // as "01:15".
    int minutes = s / 60;
    int rest = s - minutes * 60;
    std::string out;
    // Below 600 seconds the minutes have a single digit and need the padding zero.
    if (s < 600) {
        out += '0';
    }
    out += std::to_string(minutes);
    out += ':';
    if (rest < 10) {
        out += '0';
    }
    out += std::to_string(rest);
    return out;
}

namespace {

// Takes the digits without the '#'. With three or four digits each one is doubled, so "F80" reads
// as FF, 88 and 00; alpha stays 1 unless the text gives it. The result is written only after every
// digit has parsed, so a failure leaves out unchanged.
bool ParseHex(std::string_view digits, glm::vec4 &out) {
    size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) {
        return false;
    }
    float c[4] = {0, 0, 0, 1};
    bool shortForm = n <= 4;
    size_t parts = shortForm ? n : n / 2;
    for (size_t i = 0; i < parts; ++i) {
        int hi = host::HexDigit(digits[shortForm ? i : 2 * i]);
        int lo = host::HexDigit(digits[shortForm ? i : 2 * i + 1]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = glm::vec4(c[0], c[1], c[2], c[3]);
    return true;
}

struct NamedColor {
    const char *name;
    const char *hex;
};

constexpr NamedColor NAMED_COLORS[] = {
    {"red", "FF0000"},       {"cyan", "00FFFF"},    {"blue", "0000FF"},   {"darkblue", "0000A0"},
    {"lightblue", "ADD8E6"}, {"purple", "800080"},  {"yellow", "FFFF00"}, {"lime", "00FF00"},
    {"fuchsia", "FF00FF"},   {"white", "FFFFFF"},   {"silver", "C0C0C0"}, {"grey", "808080"},
    {"black", "000000"},     {"orange", "FFA500"},  {"brown", "A52A2A"},  {"maroon", "800000"},
    {"green", "008000"},     {"olive", "808000"},   {"navy", "000080"},   {"teal", "008080"},
    {"aqua", "00FFFF"},      {"magenta", "FF00FF"},
};

// Ignores ASCII case in a only; b must already be lower case, as the names in the table are.
bool SameName(std::string_view a, const char *b) {
    size_t n = std::strlen(b);
    if (a.size() != n) {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (c != b[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

glm::vec4 ToolMgr::HexToColor(std::string_view hex) const {
    glm::vec4 color(0);
    // Text with a '#' that does not parse falls through to the names, matches none of them and
    // ends at the error log.
    if (!hex.empty() && hex.front() == '#' && ParseHex(hex.substr(1), color)) {
        return color;
    }
    for (const NamedColor &named : NAMED_COLORS) {
        if (SameName(hex, named.name) && ParseHex(named.hex, color)) {
            return color;
        }
    }
    host::Log::Error("Hex " + std::string(hex) + " To Color Failed!");
    return glm::vec4(0);
}

int ToolMgr::RangeWithMax(int min, int max) { return host::Services::Get().Rng().Range(min, max); }

// Rotates the offset from centerPos and adds the centre back. The coordinate outside the rotation
// plane comes from centerPos, not from pos1. Turning (1,0,0) by 90 degrees about the origin gives
// roughly (0,1,0), or (0,0,1) with yAxis.
glm::vec3 ToolMgr::GetRotPos(glm::vec3 pos1, glm::vec3 centerPos, float angle, bool yAxis) {
    float rad = glm::radians(angle);
    float c = std::cos(rad);
    float s = std::sin(rad);
    glm::vec3 d = pos1 - centerPos;
    if (yAxis) {
        return {d.x * c - d.z * s + centerPos.x, centerPos.y, d.x * s + d.z * c + centerPos.z};
    }
    return {d.x * c - d.y * s + centerPos.x, d.x * s + d.y * c + centerPos.y, centerPos.z};
}
