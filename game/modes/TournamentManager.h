#pragma once
// The eight-fighter tournament bracket.
#include <vector>

#include "engine/core/Routine.h"
#include "game/frame/SingletonMono.h"

namespace vaeloria {

struct TournamentWarriorData {
    int warriorID = 0;
    int currentRound = 0;
};

struct TournamentData {
    int currentRound = 0;
    std::vector<TournamentWarriorData> warriorList; // exactly 8 once drawn
    bool startedAMatch = false;
};

class TournamentManager : public SingletonMono<TournamentManager> {
public:
    TournamentData data;

    engine::Routine DoInitalize() { co_await engine::WaitFrames(1); }
    int GetCurrentRound() const { return data.currentRound; }
    // The player's fighter is the bracket's first entry; its opponent is the pair partner of this round.
    int GetPlayerWarriorID() const { return data.warriorList.empty() ? 0 : data.warriorList[0].warriorID; }
    int GetEnemyWarriorID() const;
    // The player gave up the bracket (a lost match): the next tournament draws a new one.
    void EndTournament() { data = TournamentData{}; }
};

} // namespace vaeloria
