#include "game/fighter/states/melee/NPCCounterState.h"

#include "game/ai/BOTControl.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCCounterState::NPCCounterState(NpcControl* parent) : CounterState(parent), _npc(parent) {}

void NPCCounterState::CheckNextState() {
    if (_npc->currentState != this || _runStateTime <= stateData.counterEndTime) return;
    if (BOTControl* bot = _npc->botControl.Get()) {
        bot->EndCurrentTask();
    } else {
        _npc->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

} // namespace vaeloria
