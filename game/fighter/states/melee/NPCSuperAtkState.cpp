#include "game/fighter/states/melee/NPCSuperAtkState.h"

#include "game/fighter/FighterBrain.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCSuperAtkState::NPCSuperAtkState(NpcControl* parent) : SuperAtkState(parent), _npc(parent) {}

void NPCSuperAtkState::CheckNextState() {
    if (_runStateTime <= stateData.endAtkTime) return;
    if (FighterBrain* bot = _npc->botControl.Get<FighterBrain>()) {
        bot->EndAtkStrongThinging();
    } else {
        _npc->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

} // namespace vaeloria
