#pragma once
// Small pieces the melee and reaction states share: push rows, the two push decays, angle turns and the
// checked reading of a state's argument.
#include <cassert>
#include <memory>

#include "engine/core/Math.h"
#include "game/data/ConfigRecords.h"
#include "game/fighter/StateParam.h"

namespace vaeloria::StateMotion {

// The push row of `type`; an all-zero row (no move) with one log line per type when the table lacks it.
// A reference into the push table (or a still push when the type has no row): copying it into a state's
// own PushData reuses that copy's storage.
const PushData& FindPushData(PushType type);

// Attack moves: speed falls by friction x dt (units/s^2) and stops at 0; never turns negative, so a push
// never drifts backwards on its last frame.
inline float LinearDecay(float speed, float friction, float dt) {
    if (speed <= 0) return 0;
    float s = speed - friction * dt;
    return s > 0 ? s : 0;
}

// Hit reactions: speed falls by friction x speed x dt (friction per second) and stops at 0.
inline float ProportionalDecay(float speed, float friction, float dt) {
    if (speed <= 0) return 0;
    float s = speed - friction * speed * dt;
    return s > 0 ? s : 0;
}

// `v` turned counter-clockwise by `degrees`.
engine::Vector2 Rotate(engine::Vector2 v, float degrees);

// The argument as T; null when there is none. Another record type is a sender's bug: asserted in debug
// builds, treated as no argument otherwise.
template <class T> std::shared_ptr<T> ParamAs(const StateParamPtr& p) {
    if (!p) return nullptr;
    auto t = std::dynamic_pointer_cast<T>(p);
    assert(t && "state argument of the wrong record type");
    return t;
}

} // namespace vaeloria::StateMotion
