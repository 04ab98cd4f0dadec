#pragma once
// Text helpers of the table format: white-space trimming (ASCII and the
// Unicode spaces authors paste in from office tools) and the lenient cell
// parsers behind the typed readers. All parsing is "en-US" and ignores the
// process locale.
#include <cstdint>
#include <string>
#include <string_view>

namespace celltext {

// Trimming
std::string_view Trim(std::string_view text);
bool IsBlank(std::string_view text);

// Parsing: true and the value when the whole text is accepted.
// A decimal integer with an optional sign; out of range fails.
bool ParseInt(std::string_view text, int32_t &out);
// A float: point decimal, comma groups in the integer part, sign, exponent,
// "Infinity", "NaN"; too large reads as infinity.
bool ParseFloat(std::string_view text, float &out);
// "True" or "False" in any letter case.
bool ParseBool(std::string_view text, bool &out);

// Letter case (ASCII only; table names and member names are ASCII)
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

} // namespace celltext
