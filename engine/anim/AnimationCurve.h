#pragma once
// A float curve over clip time: keyframes (time in seconds, value) with the interpolation of each key
// describing the segment from that key to the next one.
#include <vector>

namespace engine {

enum class Interpolation {
    LINEAR, // straight line to the next key
    STEP,   // holds this key's value until the next key's time
    SMOOTH, // cubic ease-in-out to the next key (flat tangents at both ends)
};

struct Keyframe {
    float time = 0.0f; // seconds from the clip start
    float value = 0.0f;
    Interpolation interpolation = Interpolation::LINEAR;
};

class AnimationCurve {
public:
    // Strictly increasing times (asserted by Evaluate in debug builds; the loader refuses anything else).
    std::vector<Keyframe> keys;

    // Value at `time`. Before the first key it is the first value, after the last key the last value.
    // An empty curve evaluates to 0. No allocation.
    float Evaluate(float time) const;
};

} // namespace engine
