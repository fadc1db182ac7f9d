/*
 * Runs one global generator from which integers, floats and points are all derived. Each draw
 * advances the shared state, so an added or removed draw shifts all later results until InitState
 * or SetState is called.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
uint64_t g_state = 0x853c49e6748fea9bULL;
uint64_t g_inc = 0xda3e39cb94b95bdbULL;
uint64_t g_seed = 0;
} // namespace

uint32_t Random::NextUInt() {
    uint64_t old = g_state;
    g_state = old * 6364136223846793005ULL + g_inc;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    // The mask keeps the left shift at 0 when rot is 0; shifting by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

void Random::InitState(uint64_t seed) {
    g_seed = seed;
    g_state = 0;
    // The increment must be odd for the generator to reach its full period.
    g_inc = (seed << 1u) | 1u;
    NextUInt();
    g_state += seed ^ 0x9E3779B97F4A7C15ULL;
    NextUInt();
}

uint64_t Random::Seed() {
    return g_seed;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint32_t span = uint32_t(int64_t(max) - int64_t(min));
    // Lemire's multiply-shift with rejection: unbiased and cheap.
    uint64_t m = uint64_t(NextUInt()) * span;
    uint32_t low = uint32_t(m);
    // Only a low half below span can be biased, so the costly modulo is usually skipped. For
    // Range(1, 7), a draw of 0x80000001 has high half 3 and returns 4.
    if (low < span) {
        uint32_t threshold = uint32_t(-span) % span;
        while (low < threshold) {
            m = uint64_t(NextUInt()) * span;
            low = uint32_t(m);
        }
    }
    return int(int64_t(min) + int64_t(m >> 32));
}

float Random::value() {
    // 24 bits over [0, 2^24] inclusive so that 1.0 is reachable, as the range contract promises.
    uint32_t bits = NextUInt() % ((1u << 24) + 1u);
    return float(bits) / float(1u << 24);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        // Braces fix the draw order as x, y, z, which keeps sequences repeatable. Points outside
        // the sphere are redrawn, so the number of draws varies.
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Random::State Random::GetState() {
    return {g_state, g_inc, g_seed};
}
void Random::SetState(const State& s) {
    g_state = s.state;
    g_inc = s.inc;
    g_seed = s.seed;
}

} // namespace engine
