#include "game/data/XorInt.h"

#include <chrono>
#include <random>

namespace vaeloria {

int32_t NewMaskKey() {
    // A new generator each time, seeded from the high-resolution clock. A small one: fighters write their
    // ki and HP every frame, and seeding a twister's 624 words each time cost a twentieth of a battle.
    static uint64_t salt = 0;
    auto ticks = uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()) +
                 (++salt * 0x9E3779B97F4A7C15ULL);
    std::minstd_rand gen(uint32_t(ticks ^ (ticks >> 32)));
    uint8_t bytes[4];
    for (auto& b : bytes)
        b = uint8_t(gen() & 0xFF);
    // Read as little-endian.
    return int32_t(uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) |
                   (uint32_t(bytes[3]) << 24));
}

XorInt::XorInt(int value) : key(NewMaskKey()), rawValue(key ^ value) {}

} // namespace vaeloria
