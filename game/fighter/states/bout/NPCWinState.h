#pragma once
// The NPC won: the result is a loss; a boss keeps the damage it took for the next attempt.
#include "game/fighter/states/bout/WinState.h"

namespace vaeloria {

class NpcControl;

class NPCWinState : public WinState {
public:
    explicit NPCWinState(NpcControl* parent);

protected:
    void RecordResult() override;
};

} // namespace vaeloria
