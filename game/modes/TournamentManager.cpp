#include "game/modes/TournamentManager.h"

namespace vaeloria {

int TournamentManager::GetEnemyWarriorID() const {
    // The first slot among 1-7 still in the current round is the player's opponent; 0 for a finished bracket.
    for (size_t i = 1; i < data.warriorList.size() && i < 8; ++i)
        if (data.warriorList[i].currentRound == data.currentRound) return data.warriorList[i].warriorID;
    return 0;
}

} // namespace vaeloria
