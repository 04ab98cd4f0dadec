#pragma once
// Colours from text: "#RRGGBB" or "#RRGGBBAA" (the game's own colour strings).
#include <glm/vec4.hpp>
#include <string_view>

namespace host {

// False (and `out` unchanged) for anything else.
bool ParseColor(std::string_view text, glm::vec4 &out);
// The value of one hexadecimal digit (either case), or -1.
int HexDigit(char c);

} // namespace host
