// Headless autopilot-versus-bot battle frames on one core: the balance tool's speed. The fight runs with both
// sides deciding by the AI rules (skills included); a decided battle is replaced by a fresh one with the next
// seed outside the timed region. Counters: frames per second and heap allocations per frame after a minute of
// fighting (the warm-up).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "game/sim/BattleSimulation.h"

using namespace vaeloria;

namespace {
std::unique_ptr<BattleSimulation> FreshBattle(const BattleChoice& choice, uint64_t seed) {
    auto sim = std::make_unique<BattleSimulation>(choice, seed);
    while (!sim->fightStarted() && sim->Step()) {
    }
    // Warm-up: the first two minutes of fighting fill the effect pools (every kind of blow, blast and aura has
    // been seen by then) and the reuse lists.
    for (int i = 0; i < 7200 && sim->Step(); ++i) {
    }
    return sim;
}

void AiBattleFrames(benchmark::State& state, int p1, int p2, int level) {
    engine::Log::SetMinLevel(engine::LogLevel::WARNING);
    BattleChoice choice;
    choice.p1 = p1;
    choice.p2 = p2;
    choice.autopilot = true;
    choice.pilotLevel = level;
    choice.npcLevel = level;
    uint64_t seed = 1;
    std::unique_ptr<BattleSimulation> sim;
    sim = FreshBattle(choice, seed);
    uint64_t allocations = 0, frames = 0;
    int battles = 1;
    bench::StartCountingAllocations();
    for (auto _ : state) {
        if (!sim->Step()) {
            state.PauseTiming();
            allocations += bench::StopCountingAllocations();
            sim.reset(); // one engine at a time
            sim = FreshBattle(choice, ++seed);
            ++battles;
            bench::StartCountingAllocations();
            state.ResumeTiming();
        }
        ++frames;
    }
    allocations += bench::StopCountingAllocations();
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] = double(allocations) / double(frames ? frames : 1);
    state.counters["battles"] = battles;
}
} // namespace

static void BM_AiBattleFrame(benchmark::State& state) { AiBattleFrames(state, 11000000, 12000000, 8); }
BENCHMARK(BM_AiBattleFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
