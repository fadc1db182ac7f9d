/*
 * Ends the NPC's stance after counterEndTime through its bot, or in idle without one.
 */
#include "game/fighter/states/melee/NPCCounterState.h"

#include "game/fighter/FighterBrain.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCCounterState::NPCCounterState(NpcControl* parent) : CounterState(parent), _parent(parent) {}

void NPCCounterState::CheckNextState() {
    // RefreshState may already have moved the fighter on to its counter attack, which must not be
    // cut off here.
    if (_parent->currentState != this || _runStateTime <= stateData.counterEndTime) return;
    if (FighterBrain* bot = _parent->botControl.Get<FighterBrain>()) {
        bot->EndCurrentTask();
    } else {
        _parent->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

} // namespace vaeloria
