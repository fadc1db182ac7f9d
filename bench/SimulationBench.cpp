// Headless autopilot-versus-bot battle frames on one core: the balance tool's speed. Both sides decide by the
// AI rules (blows, blasts, beams and struggles included). The fighters' health is kept topped up so one fight
// goes on for as long as the measurement needs; after two minutes of fighting as warm-up (every kind of blow,
// blast and aura has been seen, the effect pools are at their peak) the counters are: frames per second, and
// heap allocations per frame counted by a replaced operator new.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "game/battle/InGameManager.h"
#include "game/fighter/BaseCharacter.h"
#include "game/sim/BattleSimulation.h"

using namespace vaeloria;

namespace {
void KeepBothStanding() {
    if (InGameManager* m = InGameManager::Live())
        for (BaseCharacter* f : {m->playerP1.Get(), m->npcP2.Get()})
            if (f && f->HP() < f->maxHP.Get() * 3 / 4) f->SetHP(f->maxHP.Get());
}

void AiBattleFrames(benchmark::State& state, int p1, int p2, int level) {
    engine::Log::SetMinLevel(engine::LogLevel::WARNING);
    BattleChoice choice;
    choice.p1 = p1;
    choice.p2 = p2;
    choice.autopilot = true;
    choice.pilotLevel = level;
    choice.npcLevel = level;
    BattleSimulation sim(choice, 1);
    sim.stalemateFrames = INT64_MAX;
    while (!sim.fightStarted() && sim.Step()) {
    }
    for (int i = 0; i < 2 * 60 * 60 && sim.Step(); ++i)
        KeepBothStanding();
    uint64_t frames = 0;
    bench::StartCountingAllocations();
    for (auto _ : state) {
        if (!sim.Step()) {
            state.SkipWithError(sim.failed()      ? "the engine stopped"
                                : sim.stalemate() ? "ten minutes passed"
                                                  : "a fighter fell");
            break;
        }
        KeepBothStanding();
        ++frames;
    }
    uint64_t allocations = bench::StopCountingAllocations();
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] = double(allocations) / double(frames ? frames : 1);
}
} // namespace

static void BM_AiBattleFrame(benchmark::State& state) {
    AiBattleFrames(state, 11000000, 12000000, 8);
}
BENCHMARK(BM_AiBattleFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
static void BM_AiBattleFrameLevel15(benchmark::State& state) {
    AiBattleFrames(state, 11000000, 12000000, 15);
}
BENCHMARK(BM_AiBattleFrameLevel15)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
