/*
 * Computes easing curves and converts them to and from names. EaseEvaluate clamps t and picks a
 * closed formula; the OUT forms of the power curves are the IN forms run backwards through u = 1 -
 * t. One table, indexed by the enum's value, serves both EaseName and TryParseEase. Parsing
 * reduces the input and the table names to the same kind of key, so different spellings compare
 * equal, and ParseEase adds the logged fallback.
 */
#include "engine/tween/Ease.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

namespace {
// The order must follow the enum. The assertion below checks only the number of names, so two
// swapped entries would still compile and parse to the wrong curve.
constexpr std::string_view NAMES[] = {
    "LINEAR",       "IN_QUAD",   "OUT_QUAD",   "IN_OUT_QUAD",   "IN_CUBIC",    "OUT_CUBIC",
    "IN_OUT_CUBIC", "IN_QUART",  "OUT_QUART",  "IN_OUT_QUART",  "IN_QUINT",    "OUT_QUINT",
    "IN_OUT_QUINT", "IN_SINE",   "OUT_SINE",   "IN_OUT_SINE",   "IN_BACK",     "OUT_BACK",
    "IN_OUT_BACK",  "IN_BOUNCE", "OUT_BOUNCE", "IN_OUT_BOUNCE", "OUT_ELASTIC",
};
static_assert(std::size(NAMES) == size_t(Ease::COUNT), "one name per curve");

// Back overshoot of about 10 %.
constexpr float BACK = 1.70158f;

// Four parabolas of equal steepness, each shifted to its own lowest point at 0, 0.75, 0.9375 and
// 0.984375. Neighbours meet at 1: at t = 2 / d the second piece gives 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Lower-case letters only, without a leading "ease": both spellings meet here.
std::string Canonical(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)))
            key += char(std::tolower(static_cast<unsigned char>(c)));
    // "easeInOutQuad" and "IN_OUT_QUAD" both end as "inoutquad". The length test leaves a bare
    // "ease" whole, which matches no name.
    if (key.size() > 4 && key.compare(0, 4, "ease") == 0) key.erase(0, 4);
    return key;
}
} // namespace

float EaseEvaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    const float u = 1.0f - t;
    switch (ease) {
    case Ease::LINEAR:
        return t;
    case Ease::IN_QUAD:
        return t * t;
    case Ease::OUT_QUAD:
        return 1.0f - u * u;
    case Ease::IN_OUT_QUAD:
        // The factor makes both halves meet at 0.5: 2 * 0.25 on the left, 1 - 2 * 0.25 on the
        // right. The higher powers use 4, 8 and 16 for the same reason.
        return t < 0.5f ? 2 * t * t : 1.0f - 2 * u * u;
    case Ease::IN_CUBIC:
        return t * t * t;
    case Ease::OUT_CUBIC:
        return 1.0f - u * u * u;
    case Ease::IN_OUT_CUBIC:
        return t < 0.5f ? 4 * t * t * t : 1.0f - 4 * u * u * u;
    case Ease::IN_QUART:
        return t * t * t * t;
    case Ease::OUT_QUART:
        return 1.0f - u * u * u * u;
    case Ease::IN_OUT_QUART:
        return t < 0.5f ? 8 * t * t * t * t : 1.0f - 8 * u * u * u * u;
    case Ease::IN_QUINT:
        return t * t * t * t * t;
    case Ease::OUT_QUINT:
        return 1.0f - u * u * u * u * u;
    case Ease::IN_OUT_QUINT:
        return t < 0.5f ? 16 * t * t * t * t * t : 1.0f - 16 * u * u * u * u * u;
    case Ease::IN_SINE:
        return 1.0f - std::cos(t * PI * 0.5f);
    case Ease::OUT_SINE:
        return std::sin(t * PI * 0.5f);
    case Ease::IN_OUT_SINE:
        return 0.5f * (1.0f - std::cos(PI * t));
    case Ease::IN_BACK:
        // Dips below 0 before rising: t = 0.5 gives about 0.338 - 0.425 = -0.088. Code that uses
        // the result must accept values outside 0..1.
        return (BACK + 1) * t * t * t - BACK * t * t;
    case Ease::OUT_BACK:
        return 1.0f - ((BACK + 1) * u * u * u - BACK * u * u);
    case Ease::IN_OUT_BACK: {
        constexpr float c = BACK * 1.525f;
        if (t < 0.5f) return 0.5f * (4 * t * t * ((c + 1) * 2 * t - c));
        // Runs from -1 to 0 over the second half; at -1 the formula gives 0.5, where the first
        // half ended.
        float v = 2 * t - 2;
        return 0.5f * (v * v * ((c + 1) * v + c) + 2);
    }
    case Ease::IN_BOUNCE:
        return 1.0f - OutBounce(u);
    case Ease::OUT_BOUNCE:
        return OutBounce(t);
    case Ease::IN_OUT_BOUNCE:
        return t < 0.5f ? 0.5f * (1.0f - OutBounce(1 - 2 * t)) : 0.5f * (1.0f + OutBounce(2 * t - 1));
    case Ease::OUT_ELASTIC:
        // The ends are returned exactly, because the formula alone would finish at about 1.0005
        // for t = 1.
        if (t == 0 || t == 1) return t;
        return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * PI / 3)) + 1;
    case Ease::COUNT:
        break;
    }
    // COUNT and values outside the enum behave as linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    // A negative value turns into a huge index here, so one comparison covers both ends.
    size_t i = size_t(ease);
    return i < std::size(NAMES) ? NAMES[i] : std::string_view("LINEAR");
}

bool TryParseEase(std::string_view text, Ease& out) {
    const std::string key = Canonical(text);
    if (key.empty()) return false;
    for (size_t i = 0; i < std::size(NAMES); ++i)
        if (Canonical(NAMES[i]) == key) {
            out = Ease(i);
            return true;
        }
    return false;
}

Ease ParseEase(std::string_view text, Ease fallback) {
    Ease e = fallback;
    if (!TryParseEase(text, e))
        Log::Warning("[Tween] unknown ease '" + std::string(text) + "', using " +
                     std::string(EaseName(fallback)));
    return e;
}

} // namespace engine
