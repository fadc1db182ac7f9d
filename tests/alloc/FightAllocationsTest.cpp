// Heap allocations per frame in real fights (shipped fighters, autopilot against the bot) after ten seconds
// of warm-up, counted by the benchmarks' replaced operator new (this program of its own links it). Pools,
// after-images, beams and effects are meant to reuse what set-up built; a frame that allocates dozens of
// objects is a hitch on a phone. ALLOC_TRACE=<fight frame> prints the stacks of that frame's allocations.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "game/sim/BattleSimulation.h"

#if defined(__SANITIZE_ADDRESS__)
#define VAELORIA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VAELORIA_SANITIZED 1
#endif
#endif

namespace vaeloria {
namespace {

// After ten seconds of a fight, no frame allocates more than this; most allocate nothing.
constexpr uint64_t MAX_PER_FRAME = 16;

struct Fight {
    int p1, p2;
    uint64_t seed;
};

TEST(FightAllocationsTest, NoFrameAfterWarmUpAllocatesMoreThanAFew) {
#ifdef VAELORIA_SANITIZED
    GTEST_SKIP() << "the sanitizer's allocator makes the counts meaningless";
#endif
    engine::Log::SetMinLevel(engine::LogLevel::WARNING);
    const char* trace = std::getenv("ALLOC_TRACE");
    const int64_t traceAt = trace ? std::strtoll(trace, nullptr, 10) : -1;
    for (Fight f : {Fight{11000000, 18000000, 1}, Fight{11000000, 18000000, 7}, Fight{14000000, 15000000, 3},
                    Fight{12000000, 16000000, 5}}) {
        SCOPED_TRACE(testing::Message() << f.p1 << " vs " << f.p2 << " seed " << f.seed);
        BattleChoice choice;
        choice.p1 = f.p1;
        choice.p2 = f.p2;
        choice.autopilot = true;
        BattleSimulation sim(choice, f.seed);
        while (!sim.fightStarted() && sim.Step()) {
        }
        for (int i = 0; i < 600 && sim.Step(); ++i) {
        }
        uint64_t worst = 0, total = 0;
        int frames = 0, worstAt = 0;
        for (bool running = true; running && frames < 60 * 60; ++frames) {
            bench::TraceAllocations(traceAt >= 0 && int64_t(sim.fightFrames()) == traceAt);
            bench::StartCountingAllocations();
            running = sim.Step();
            const uint64_t n = bench::StopCountingAllocations();
            bench::TraceAllocations(false);
            total += n;
            if (n > worst) worst = n, worstAt = int(sim.fightFrames());
        }
        EXPECT_FALSE(sim.failed());
        EXPECT_GT(frames, 300) << "the fight went on long enough to count";
        EXPECT_LE(worst, MAX_PER_FRAME) << "fight frame " << worstAt;
        std::printf(
            "[ allocs   ] %d frames after warm-up: %llu allocations, worst frame %llu at fight frame %d\n",
            frames, (unsigned long long)total, (unsigned long long)worst, worstAt);
    }
    engine::Log::SetMinLevel(engine::LogLevel::INFO);
}

} // namespace
} // namespace vaeloria
