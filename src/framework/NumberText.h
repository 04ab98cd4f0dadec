#pragma once
// Fixed-point number text in "en-US" notation (point decimal, no grouping),
// whatever the process locale. The value is first taken to 15 significant
// digits, then rounded half away from zero at the wanted decimals, so 1.005
// prints as 1.01 and 0.125 as 0.13 (what a player expects from the decimal
// text), and nothing is allocated.
#include <cstddef>
#include <string>
#include <string_view>

namespace numbertext {

// Room for any finite double with up to 15 decimals, sign and point.
constexpr size_t MAX_FIXED = 340;

// Writes `value` with exactly `decimals` fraction digits (0..15) into `out`
// (at least MAX_FIXED chars) and returns the length. A value that rounds to
// zero prints without a minus sign. Not for NaN or infinities.
size_t FormatFixed(double value, int decimals, char *out);

// Reading number text: the steps both the save and the table parsers share.
// Copies `text` without its comma group separators into `out`; false when a
// comma stands where no group separator can (not after a digit of the
// integer part).
bool StripGroups(std::string_view text, std::string &out);
// Whether a number text too large in magnitude for its type underflowed
// (its decimal exponent is negative) rather than overflowed.
bool IsTinyNumber(std::string_view text);

} // namespace numbertext
