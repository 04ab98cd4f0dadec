#pragma once
// Fixed-point number text in "en-US" notation (point decimal, no grouping),
// whatever the process locale. The value is first taken to 15 significant
// digits, then rounded half away from zero at the wanted decimals, so 1.005
// prints as 1.01 and 0.125 as 0.13 (what a player expects from the decimal
// text), and nothing is allocated.
#include <cstddef>
#include <string_view>

namespace numbertext {

// Room for any finite double with up to 15 decimals, sign and point.
constexpr size_t MAX_FIXED = 340;

// Writes `value` with exactly `decimals` fraction digits (0..15) into `out`
// (at least MAX_FIXED chars) and returns the length. A value that rounds to
// zero prints without a minus sign. Not for NaN or infinities.
size_t FormatFixed(double value, int decimals, char *out);

// Reading number text, the part the save and the table parsers share: an
// unsigned number (digits, point, exponent, comma groups in the integer part)
// as float or double. A magnitude too large reads as infinity, too small as
// zero. False for anything else, `out` unchanged.
bool ParseUnsigned(std::string_view text, double &out);
bool ParseUnsigned(std::string_view text, float &out);

} // namespace numbertext
