/*
 * Strips the decoration from a label, parses the leading digits and scales them by the suffix the
 * game's own table gives for each power of 1000. The value is written only on success, so a
 * caller's variable is left alone when the text is no number.
 */
#include "ShownNumber.h"

#include "framework/ToolMgr.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace autoplay {

namespace {
constexpr int MAX_UNITS = 103; // rows of the suffix table
} // namespace

bool ReadShownNumber(std::string_view text, double &value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '+' || text.front() == '$')) {
        text.remove_prefix(1);
    }
    if (text.ends_with("/s")) {
        text.remove_suffix(2); // an income label
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    if (text == "Free") {
        value = 0;
        return true;
    }
    // Digits and dots are taken greedily and what follows is the suffix. A head such as 1.2.3 gets
    // through this scan but fails below, where from_chars stops before its end.
    size_t digits = 0;
    while (digits < text.size() &&
           (std::isdigit(static_cast<unsigned char>(text[digits])) || text[digits] == '.')) {
        ++digits;
    }
    if (digits == 0) {
        return false;
    }
    double number = 0;
    const std::string head(text.substr(0, digits));
    auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), number);
    if (ec != std::errc() || end != head.data() + head.size()) {
        return false;
    }
    const std::string_view suffix = text.substr(digits);
    if (suffix.empty()) {
        value = number;
        return true;
    }
    // If K is the first row, 1.5K splits into 1.5 and K, matches at k = 1 and gives 1500. The
    // match is exact, so case and stray characters count.
    for (int k = 1; k <= MAX_UNITS; ++k) { // the suffix of k divisions by 1000
        if (ToolMgr::Instance().GetUnit(k) == suffix) {
            value = number * std::pow(1000.0, k);
            return true;
        }
    }
    return false;
}

} // namespace autoplay
