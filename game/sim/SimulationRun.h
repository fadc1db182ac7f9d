#pragma once
// The balance tool's battle series: `count` battles of one choice with the seeds seed0, seed0+1, ...,
// spread over worker processes when asked. Every battle depends only on its choice and seed, so the results
// are the same however many workers ran them, and they are handed back in seed order.
#include <cstdint>
#include <functional>
#include <string>

#include "game/battle/BattleResult.h"
#include "game/sim/BattleSimulation.h"

namespace vaeloria {

struct SimulatedBattle {
    int index = 0; // 0-based: the seed is seed0 + index
    int64_t fightFrames = 0;
    BattleResult result; // what the summary reads (a worker's battle carries only those fields)
    std::string line;    // the result line exactly as the battle's own process wrote it
};

struct SimulationSeries {
    BattleChoice choice;
    uint64_t seed0 = 1;
    int count = 1;
    std::string record; // non-empty: each battle's replay is written to ReplaySeriesPath(record, seed)
    int jobs = 1;       // 1: every battle in this process; more: forked workers, each handed the next battle
                        // as soon as it finishes one (battles differ a lot in length, and so do busy cores)
    // Plays battle `index` into `out` (index, line and what the summary reads) and returns 0, or the exit
    // status of a battle stopped on bad data. Empty: the real battle of `choice` with the seed seed0 + index.
    // Tests stand in battles that fail, crash or stall here.
    std::function<int(int index, SimulatedBattle& out)> playBattle;
};

// Runs the series, calling `onBattle` once per battle in seed order as soon as it and every earlier one are
// done. Returns 0, or the exit status of the first battle that stopped on bad data, or 1 for a battle lost
// with its worker (a crash); `failedIndex` names that battle. The battles before it were all handed over,
// none after it.
int RunSimulationSeries(const SimulationSeries& series,
                        const std::function<void(const SimulatedBattle&)>& onBattle,
                        int* failedIndex = nullptr);

} // namespace vaeloria
