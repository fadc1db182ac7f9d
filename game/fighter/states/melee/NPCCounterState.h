#pragma once
// The NPC's counter stance hands the end of the stance to its bot.
#include "game/fighter/states/melee/CounterState.h"

namespace vaeloria {

class NpcControl;

class NPCCounterState : public CounterState {
public:
    explicit NPCCounterState(NpcControl* parent);
    void CheckNextState() override;

private:
    NpcControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
