#pragma once
// Easing curves: map linear progress t in [0, 1] to eased progress. Every curve gives 0 at t = 0 and 1 at
// t = 1; BACK and ELASTIC overshoot in between. Data files name them "easeInOutQuad" or "IN_OUT_QUAD".
#include <string_view>

namespace engine {

enum class Ease {
    LINEAR,
    IN_QUAD,
    OUT_QUAD,
    IN_OUT_QUAD,
    IN_CUBIC,
    OUT_CUBIC,
    IN_OUT_CUBIC,
    IN_QUART,
    OUT_QUART,
    IN_OUT_QUART,
    IN_QUINT,
    OUT_QUINT,
    IN_OUT_QUINT,
    IN_SINE,
    OUT_SINE,
    IN_OUT_SINE,
    IN_BACK,
    OUT_BACK,
    IN_OUT_BACK,
    IN_BOUNCE,
    OUT_BOUNCE,
    IN_OUT_BOUNCE,
    OUT_ELASTIC,
    COUNT
};

// Eased progress for t; t is clamped to [0, 1].
float EaseEvaluate(Ease ease, float t);

// "IN_OUT_QUAD" for Ease::IN_OUT_QUAD.
std::string_view EaseName(Ease ease);

// Accepts the enum spelling ("IN_OUT_QUAD") and the camel spelling ("easeInOutQuad", "InOutQuad", "linear"),
// case-insensitive. Returns false and leaves `out` alone when the name is unknown.
bool TryParseEase(std::string_view text, Ease& out);
// As TryParseEase, but logs one warning and returns `fallback` for an unknown name.
Ease ParseEase(std::string_view text, Ease fallback = Ease::LINEAR);

} // namespace engine
