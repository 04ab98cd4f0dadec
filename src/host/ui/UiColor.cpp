/*
 * Turns hexadecimal colour strings into RGBA floats from 0 to 1, one digit pair per channel.
 */
#include "host/ui/UiColor.h"

namespace host {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool ParseColor(std::string_view text, glm::vec4 &out) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) {
        return false;
    }
    // Alpha stays 1 when the text has only six digits: "#FF8000" gives 1, 128/255 (about 0.502), 0
    // and 1.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = HexDigit(text[1 + i * 2]);
        int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Written only once every digit has parsed, so a failure leaves `out` untouched.
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

} // namespace host
