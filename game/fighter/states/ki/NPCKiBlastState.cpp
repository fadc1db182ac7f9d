/*
 * Ends the NPC's ki blast: once the run time has passed the end time, its FighterBrain chooses
 * what follows, and without one the fighter goes idle.
 */
#include "game/fighter/states/ki/NPCKiBlastState.h"

#include "game/fighter/FighterBrain.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCKiBlastState::NPCKiBlastState(NpcControl* parent) : KiBlastState(parent), _parent(parent) {}

void NPCKiBlastState::CheckNextState() {
    if (_runStateTime <= stateData.endTime) return;
    if (FighterBrain* bot = _parent->botControl.Get<FighterBrain>()) {
        bot->NormalMoveThinging();
    } else {
        _parent->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

} // namespace vaeloria
