/*
 * Parses hex colour strings, building the result in a local array so that a bad digit leaves the
 * output untouched.
 */
#include "engine/core/Math.h"

#include <cstring>

namespace engine {

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Color::FromHex(const char* hex, Color& out) {
    if (!hex || hex[0] != '#') return false;
    size_t n = std::strlen(hex + 1);
    if (n != 6 && n != 8) return false;
    // Alpha keeps this 1 when only six digits are given: "#FF8000" becomes 1, 128/255, 0, 1.
    float comps[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = HexDigit(hex[1 + i * 2]), lo = HexDigit(hex[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        comps[i] = float(hi * 16 + lo) / 255.0f;
    }
    out = {comps[0], comps[1], comps[2], comps[3]};
    return true;
}

} // namespace engine
