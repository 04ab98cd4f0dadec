#include "framework/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace numbertext {

namespace {

// Copies `text` without its comma group separators; false when a comma stands
// where no group separator can (not after a digit of the integer part).
bool StripGroups(std::string_view text, std::string &out) {
    out.clear();
    bool pastInteger = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.' || c == 'e' || c == 'E') {
            pastInteger = true;
        }
        if (c == ',') {
            bool digitBefore = i > 0 && text[i - 1] >= '0' && text[i - 1] <= '9';
            if (pastInteger || !digitBefore) {
                return false;
            }
            continue;
        }
        out.push_back(c);
    }
    return true;
}

// Whether an out-of-range number text underflowed (its decimal exponent is
// negative) rather than overflowed.
bool IsTinyNumber(std::string_view text) {
    long exponent = 0;
    size_t e = text.find_first_of("eE");
    if (e != std::string_view::npos) {
        std::string_view ex = text.substr(e + 1);
        bool neg = !ex.empty() && ex.front() == '-';
        if (!ex.empty() && (ex.front() == '-' || ex.front() == '+')) {
            ex.remove_prefix(1);
        }
        for (char c : ex) {
            exponent = exponent < 100000 ? exponent * 10 + (c - '0') : exponent;
        }
        exponent = neg ? -exponent : exponent;
        text = text.substr(0, e);
    }
    std::string_view whole = text.substr(0, text.find('.'));
    while (!whole.empty() && whole.front() == '0') {
        whole.remove_prefix(1);
    }
    if (!whole.empty()) {
        return static_cast<long>(whole.size()) - 1 + exponent < 0;
    }
    return exponent <= 0;
}

template <class T> bool ParseUnsignedAs(std::string_view text, T &out) {
    std::string digits;
    if (!StripGroups(text, digits) || digits.empty() || digits.front() == '+' || digits.front() == '-') {
        return false;
    }
    T v = 0;
    const char *end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, v, std::chars_format::general);
    if (ptr != end) {
        return false;
    }
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves v untouched here, so the magnitude comes from the text.
        v = IsTinyNumber(digits) ? T(0) : std::numeric_limits<T>::infinity();
    } else if (ec != std::errc()) {
        return false;
    }
    out = v;
    return true;
}

constexpr int SIGNIFICANT = 15;

// The 15 significant digits of a > 0 and the decimal exponent of the first.
int Significant(double a, char digits[SIGNIFICANT]) {
    char sci[40];
    auto res = std::to_chars(sci, sci + sizeof(sci), a, std::chars_format::scientific, SIGNIFICANT - 1);
    // "d.ddddddddddddde+XX"
    int n = 0;
    const char *p = sci;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p != '.') {
            digits[n++] = *p;
        }
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exponent);
    return exponent;
}

} // namespace

size_t FormatFixed(double value, int decimals, char *out) {
    decimals = decimals < 0 ? 0 : (decimals > 15 ? 15 : decimals);
    // g: the rounded value times 10^decimals as a digit string.
    char g[MAX_FIXED];
    int len = 0;
    bool negative = std::signbit(value);
    double a = std::fabs(value);
    if (a > 0) {
        char d[SIGNIFICANT];
        int exponent = Significant(a, d);
        int keep = exponent + 1 + decimals; // digits of d left of the rounding point
        if (keep >= 0) {
            int copy = keep < SIGNIFICANT ? keep : SIGNIFICANT;
            std::memcpy(g, d, static_cast<size_t>(copy));
            len = copy;
            while (len < keep) {
                g[len++] = '0';
            }
            if (keep < SIGNIFICANT && d[keep] >= '5') {
                int i = len - 1;
                while (i >= 0 && g[i] == '9') {
                    g[i--] = '0';
                }
                if (i >= 0) {
                    ++g[i];
                } else {
                    std::memmove(g + 1, g, static_cast<size_t>(len));
                    g[0] = '1';
                    ++len;
                }
            }
        }
    }
    // Left-pad so there is at least one integer digit.
    int need = decimals + 1;
    if (len < need) {
        std::memmove(g + (need - len), g, static_cast<size_t>(len));
        std::memset(g, '0', static_cast<size_t>(need - len));
        len = need;
    }
    bool zero = true;
    for (int i = 0; i < len; ++i) {
        zero = zero && g[i] == '0';
    }
    size_t n = 0;
    if (negative && !zero) {
        out[n++] = '-';
    }
    int whole = len - decimals;
    // Drop leading zeros of the integer part, keeping one.
    int start = 0;
    while (start < whole - 1 && g[start] == '0') {
        ++start;
    }
    for (int i = start; i < whole; ++i) {
        out[n++] = g[i];
    }
    if (decimals > 0) {
        out[n++] = '.';
        for (int i = whole; i < len; ++i) {
            out[n++] = g[i];
        }
    }
    return n;
}

bool ParseUnsigned(std::string_view text, double &out) { return ParseUnsignedAs(text, out); }
bool ParseUnsigned(std::string_view text, float &out) { return ParseUnsignedAs(text, out); }

} // namespace numbertext
