#pragma once
// Reads a number back from what a label shows ("1.5K", "123.5M", "2aa", "455"),
// using the game's own suffix table, the way a player reads a price off a
// button. "Free" reads as 0; anything else that is no number reads as false.
#include <string_view>

namespace autoplay {

bool ReadShownNumber(std::string_view text, double &value);

} // namespace autoplay
