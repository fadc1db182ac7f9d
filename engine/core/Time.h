#pragma once
// Game time. Gameplay always advances in fixed steps of 1/60 s; `time` is derived from the frame count so it
// never drifts. Pausing the game is a broadcast of the game's own, never a change of time here.
#include <cstdint>

namespace engine {

struct Time {
    static constexpr float deltaTime = 1.0f / 60.0f; // seconds per step, always
    static constexpr int STEPS_PER_SECOND = 60;
    // Delays are floats and game time is exact; a wait is due within this many seconds of its target.
    static constexpr double EPSILON = 1e-5;
    static inline float time = 0.0f; // seconds of game time since the engine started
    static inline double timeAsDouble = 0.0;
    static inline int64_t frameCount = 0; // steps completed so far
    // Real seconds since start, from the platform clock; for benchmarks and UI that must ignore steps.
    static double realtimeSinceStartup();

    // Called by the engine only.
    static void Reset();
    static void Advance();
};

} // namespace engine
