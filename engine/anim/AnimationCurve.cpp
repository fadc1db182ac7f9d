#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Time.h"

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key after `time`; the segment starts one before it.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    assert(b.time > a.time && "curve keys must be strictly increasing");
    float u = (time - a.time) / (b.time - a.time);
    switch (a.interpolation) {
    case Interpolation::STEP:
        // Accumulated frame time lands a hair short of a key; a step that is due within epsilon has happened.
        return time + float(Time::EPSILON) >= b.time ? b.value : a.value;
    case Interpolation::SMOOTH:
        u = u * u * (3.0f - 2.0f * u);
        break;
    case Interpolation::LINEAR:
        break;
    }
    return a.value + (b.value - a.value) * u;
}

} // namespace engine
