#pragma once
// Number formatting for labels. Patterns: "0" plain digits; "0,0" digits grouped in thousands with ',' and at
// least two of them (5 shows as "05"; each '0' before the point is a digit always shown);
// a '.' followed by zeros gives that many decimals ("0.0", "0,0.00"). Negative values get a leading '-'.
// An unknown pattern logs once per call and formats as "0".
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class UIFormat {
public:
    static std::string Number(int64_t value, std::string_view pattern);
    // Rounds half away from zero to the pattern's decimals.
    static std::string Number(double value, std::string_view pattern);
    // Writes into `out` (cleared first) so per-frame counters can reuse one buffer.
    static void Number(int64_t value, std::string_view pattern, std::string& out);
};

} // namespace engine
