#pragma once
// Small static helpers shared by the whole game: lenient parsing, and (as the
// scene and widget layers land) the scene-object and widget shortcuts.
#include <string>
#include <string_view>

class Util {
public:
    // Number parsing
    // Parses "en-US" notation (point decimal, optional comma groups, sign,
    // exponent, surrounding blanks). On failure stores 0, logs
    // "<str> Error:<reason>" and returns false.
    static bool TryDoubleParse(std::string_view str, double &value);
};
