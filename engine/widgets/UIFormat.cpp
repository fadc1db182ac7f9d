/*
 * Turns numbers into label text: a pattern such as "0,0.00" is read into a small struct, and the
 * digits are written from it. Resolve picks the pattern, with plain digits as the fallback, and
 * AppendInteger writes sign, digits and commas. The callers add the decimals themselves: zeros for
 * integers, the rounded fraction for doubles.
 */
#include "engine/widgets/UIFormat.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Pattern {
    bool grouped = false;
    int minDigits = 1; // one per '0' before the point: "0,0" shows 5 as "05"
    int decimals = 0;
};

bool ParsePattern(std::string_view p, Pattern& out) {
    out = {};
    size_t dot = p.find('.');
    std::string_view whole = p.substr(0, dot);
    if (whole == "0,0" || whole == "#,0" || whole == "#,##0")
        out.grouped = true;
    else if (whole != "0")
        return false;
    out.minDigits = int(std::count(whole.begin(), whole.end(), '0'));
    if (dot != std::string_view::npos) {
        std::string_view frac = p.substr(dot + 1);
        // A point needs at least one zero after it, so "0." and "0.#" are rejected.
        if (frac.empty() || frac.find_first_not_of('0') != std::string_view::npos) return false;
        out.decimals = int(frac.size());
    }
    return true;
}

// `magnitude` as digits, optionally grouped, after an optional sign.
void AppendInteger(uint64_t magnitude, bool negative, bool grouped, int minDigits, std::string& out) {
    // A 64-bit value has at most 20 digits and minDigits is at most 2, so 24 slots are enough.
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0 || n < minDigits);
    if (negative) out.push_back('-');
    for (int i = n - 1; i >= 0; --i) {
        out.push_back(digits[i]);
        // i digits are still to come, so 1234567 gets its commas at i = 6 and i = 3: 1,234,567.
        if (grouped && i > 0 && i % 3 == 0) out.push_back(',');
    }
}

Pattern Resolve(std::string_view pattern) {
    Pattern p;
    if (!ParsePattern(pattern, p)) {
        Log::Warning("[UI] UIFormat: unknown number pattern '" + std::string(pattern) + "', using \"0\"");
        p = {};
    }
    return p;
}

} // namespace

void UIFormat::Number(int64_t value, std::string_view pattern, std::string& out) {
    out.clear();
    Pattern p = Resolve(pattern);
    // Two's complement: the magnitude of INT64_MIN only fits unsigned.
    uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    AppendInteger(magnitude, value < 0, p.grouped, p.minDigits, out);
    if (p.decimals > 0) {
        out.push_back('.');
        out.append(size_t(p.decimals), '0');
    }
}

std::string UIFormat::Number(int64_t value, std::string_view pattern) {
    std::string out;
    Number(value, pattern, out);
    return out;
}

std::string UIFormat::Number(double value, std::string_view pattern) {
    Pattern p = Resolve(pattern);
    std::string out;
    if (!std::isfinite(value)) return "0";
    double scale = std::pow(10.0, p.decimals);
    double scaled = std::round(std::fabs(value) * scale);
    // Keeps the cast below within the range of uint64_t; larger values are shown capped.
    if (scaled >= 9.2e18) scaled = 9.2e18;
    uint64_t units = uint64_t(scaled);
    uint64_t whole = units / uint64_t(scale), frac = units % uint64_t(scale);
    // A value that rounds to zero loses its sign: -0.4 with "0" has units 0 and gives "0", not
    // "-0".
    AppendInteger(whole, value < 0 && units > 0, p.grouped, p.minDigits, out);
    if (p.decimals > 0) {
        out.push_back('.');
        std::string f = std::to_string(frac);
        // to_string writes no leading zeros: 1.05 with "0.00" has frac 5, which is padded to "05".
        out.append(size_t(p.decimals) - f.size(), '0');
        out += f;
    }
    return out;
}

} // namespace engine
