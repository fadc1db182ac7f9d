/*
 * Advances game time in whole steps counted by frameCount, and separately measures real elapsed
 * time on a monotonic clock.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace engine {

namespace {
// Set during static initialisation and untouched by Reset, so real time runs on.
auto g_start = std::chrono::steady_clock::now();
}

double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}

void Time::Reset() {
    frameCount = 0;
    timeAsDouble = 0.0;
    time = 0.0f;
}

void Time::Advance() {
    ++frameCount;
    // Frame 90 gives 1.5 s.
    timeAsDouble = double(frameCount) / double(STEPS_PER_SECOND);
    time = float(timeAsDouble);
}

} // namespace engine
