/*
 * Ends the NPC's strong attack once _runStateTime passes endAtkTime, by asking its bot for the
 * next move.
 */
#include "game/fighter/states/melee/NPCSuperAtkState.h"

#include "game/fighter/FighterBrain.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCSuperAtkState::NPCSuperAtkState(NpcControl* parent) : SuperAtkState(parent), _parent(parent) {}

void NPCSuperAtkState::CheckNextState() {
    // Exactly at endAtkTime the attack still runs.
    if (_runStateTime <= stateData.endAtkTime) return;
    if (FighterBrain* bot = _parent->botControl.Get<FighterBrain>()) {
        bot->EndAtkStrongThinging();
    } else {
        _parent->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

} // namespace vaeloria
