#include "game/fighter/states/melee/NPCCounterState.h"

#include "game/fighter/FighterBrain.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCCounterState::NPCCounterState(NpcControl* parent) : CounterState(parent), _npc(parent) {}

void NPCCounterState::CheckNextState() {
    if (_npc->currentState != this || _runStateTime <= stateData.counterEndTime) return;
    if (FighterBrain* bot = _npc->botControl.Get<FighterBrain>()) {
        bot->EndCurrentTask();
    } else {
        _npc->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

} // namespace vaeloria
