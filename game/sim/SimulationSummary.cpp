/*
 * Collects battle outcomes into counters and two sample lists. Medians are worked out on demand
 * from sorted copies, so adding battles and reading figures may alternate freely.
 */
#include "game/sim/SimulationSummary.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Time.h"

namespace vaeloria {

void SimulationSummary::Add(const BattleResult& r, int64_t fightFrames) {
    ++_battles;
    _seconds.push_back(double(fightFrames) / 60.0); // fixed 60 steps per second
    if (r.winner == "player") {
        ++_playerWins;
        _hpLeft.push_back(r.p1_hp);
    } else if (r.winner == "npc") {
        ++_npcWins;
        _hpLeft.push_back(r.p2_hp);
    } else if (!r.ko) {
        // A knock-out whose winner is neither "player" nor "npc" raises only _battles, so the
        // three outcome counts can add up to less than the total.
        ++_stalemates;
    }
}

double SimulationSummary::Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    // Sorted 10, 20, 30, 40 has n = 4 and gives (20 + 30) / 2 = 25.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string SimulationSummary::ToJson() const {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "{\"summary\": {\"battles\":%d,\"player_wins\":%d,\"npc_wins\":%d,\"stalemates\":%d,"
                  "\"median_seconds\":%.1f,\"median_hp_left\":%.0f}}",
                  _battles, _playerWins, _npcWins, _stalemates, medianSeconds(), medianHpLeft());
    return buf;
}

} // namespace vaeloria
