#pragma once
// Sums up a series of simulated battles for the balance tool:
//   {"summary":
//   {"battles":N,"player_wins":N,"npc_wins":N,"stalemates":N,"median_seconds":S,"median_hp_left":H}}
// median_seconds is the fight length in game time (intro excluded); median_hp_left is the winner's health at
// the knock-out (stalemates have no winner and do not count there). Medians of an even count average the two
// middle values; with no battle (or no winner) they are 0.
#include <cstdint>
#include <string>
#include <vector>

#include "game/battle/BattleResult.h"

namespace vaeloria {

class SimulationSummary {
public:
    void Add(const BattleResult& result, int64_t fightFrames);

    int battles() const { return _battles; }
    int playerWins() const { return _playerWins; }
    int npcWins() const { return _npcWins; }
    int stalemates() const { return _stalemates; }
    double medianSeconds() const { return Median(_seconds); }
    double medianHpLeft() const { return Median(_hpLeft); }
    std::string ToJson() const;

    static double Median(std::vector<double> values);

private:
    int _battles = 0, _playerWins = 0, _npcWins = 0, _stalemates = 0;
    std::vector<double> _seconds, _hpLeft;
};

} // namespace vaeloria
