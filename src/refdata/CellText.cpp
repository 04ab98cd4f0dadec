/*
 * Turns the text of table cells into numbers and flags. The parsers trim Unicode white space
 * first, and on failure return false without touching the output, so a caller's default survives.
 * Letter case is folded for ASCII only, independent of the locale. Trim returns a view into the
 * caller's text, which must outlive it.
 */
#include "refdata/CellText.h"

#include "framework/NumberText.h"

#include <charconv>
#include <cmath>

namespace celltext {

namespace {

// The range from tab to carriage return also covers line feed, vertical tab and form feed.
bool IsAsciiSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Length of the Unicode white-space character encoded at the start of s (0 when none).
size_t LeadingSpaceLength(std::string_view s) {
    if (s.empty()) {
        return 0;
    }
    // Bytes past the end read as 0, which matches no sequence below, so a character cut off at the
    // end counts as no space.
    auto b = [&](size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
    if (IsAsciiSpace(b(0))) {
        return 1;
    }
    if (b(0) == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0)) { // U+0085, U+00A0
        return 2;
    }
    if (b(0) == 0xE1 && b(1) == 0x9A && b(2) == 0x80) { // U+1680
        return 3;
    }
    if (b(0) == 0xE2 && b(1) == 0x80 &&
        ((b(2) >= 0x80 && b(2) <= 0x8A) || b(2) == 0xA8 || b(2) == 0xA9 || b(2) == 0xAF)) {
        return 3; // U+2000..U+200A, U+2028, U+2029, U+202F
    }
    if (b(0) == 0xE2 && b(1) == 0x81 && b(2) == 0x9F) { // U+205F
        return 3;
    }
    if (b(0) == 0xE3 && b(1) == 0x80 && b(2) == 0x80) { // U+3000
        return 3;
    }
    return 0;
}

// Length of the Unicode white-space character that ends s (0 when none).
size_t TrailingSpaceLength(std::string_view s) {
    if (s.empty()) {
        return 0;
    }
    if (IsAsciiSpace(static_cast<unsigned char>(s.back()))) {
        return 1;
    }
    // The multi-byte spaces take two or three bytes in UTF-8, so two tries are enough.
    for (size_t n = 2; n <= 3 && n <= s.size(); ++n) {
        // The match must fill the whole suffix: in C2 A0 78 the space is two bytes long but a
        // letter follows it, so nothing is trimmed.
        if (LeadingSpaceLength(s.substr(s.size() - n)) == n) {
            return n;
        }
    }
    return 0;
}

} // namespace

std::string_view Trim(std::string_view text) {
    // One character goes per pass; all-blank text ends up empty, for which the length is 0 and
    // both loops stop.
    while (size_t n = LeadingSpaceLength(text)) {
        text.remove_prefix(n);
    }
    while (size_t n = TrailingSpaceLength(text)) {
        text.remove_suffix(n);
    }
    return text;
}

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

bool ParseInt(std::string_view text, int32_t &out) {
    text = Trim(text);
    // from_chars accepts a minus but no plus, so the plus is dropped here. Without the check after
    // it, "+-5" would read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return false;
        }
    }
    if (text.empty()) {
        return false;
    }
    int32_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Both tests are needed: "2147483648" sets the range error, while "12abc" parses 12 and merely
    // stops early.
    if (ec != std::errc() || ptr != text.data() + text.size()) {
        return false;
    }
    out = v;
    return true;
}

bool ParseFloat(std::string_view text, float &out) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        // The sign is taken off here because the number parser below reads unsigned text; it also
        // serves "-Infinity".
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    if (EqualsIgnoreCase(text, "Infinity") || text == "\u221E") {
        out = negative ? -INFINITY : INFINITY;
        return true;
    }
    if (EqualsIgnoreCase(text, "NaN")) {
        // A sign before NaN is accepted and has no effect.
        out = NAN;
        return true;
    }
    // Too large reads as infinity, too small as zero.
    float v = 0;
    if (!numbertext::ParseUnsigned(text, v)) {
        return false;
    }
    // Negating the result, not subtracting it from zero, keeps "-0" a negative zero.
    out = negative ? -v : v;
    return true;
}

bool ParseBool(std::string_view text, bool &out) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "True")) {
        out = true;
        return true;
    }
    if (EqualsIgnoreCase(text, "False")) {
        out = false;
        return true;
    }
    // Numeric flags such as "1" or "0" are rejected.
    return false;
}

std::string ToLower(std::string_view text) {
    std::string s(text);
    for (char &c : s) {
        // Bytes of multi-byte UTF-8 characters lie outside this range and pass through unchanged.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // ASCII folding never changes the length, so texts of different size cannot match.
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

} // namespace celltext
