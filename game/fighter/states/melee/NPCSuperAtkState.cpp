#include "game/fighter/states/melee/NPCSuperAtkState.h"

#include "game/ai/BOTControl.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCSuperAtkState::NPCSuperAtkState(NpcControl* parent) : SuperAtkState(parent), _npc(parent) {}

void NPCSuperAtkState::CheckNextState() {
    if (_runStateTime <= stateData.endAtkTime) return;
    if (BOTControl* bot = _npc->botControl.Get()) {
        bot->EndAtkStrongThinging();
    } else {
        _npc->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

} // namespace vaeloria
