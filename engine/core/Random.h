#pragma once
// The one seedable random source. Our own generator (PCG32) and our own range mapping, so a seed gives the
// same sequence on every compiler and platform: battles replay exactly.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t Seed();
    // Integer in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max], both ends reachable.
    static float Range(float min, float max);
    // Float in [0, 1].
    static float value();
    // A point inside the unit sphere (uniform).
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();

    // Raw 32 random bits; the building block of everything above.
    static uint32_t NextUInt();

    // Saves and restores the generator, for code that must not disturb the gameplay sequence.
    struct State {
        uint64_t state, inc, seed;
    };
    static State GetState();
    static void SetState(const State& s);
};

} // namespace engine
