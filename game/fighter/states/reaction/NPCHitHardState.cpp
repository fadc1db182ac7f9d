#include "game/fighter/states/reaction/NPCHitHardState.h"

#include "game/fighter/FighterBrain.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCHitHardState::NPCHitHardState(NpcControl* parent) : HitHardState(parent), _owner(parent) {}

void NPCHitHardState::HitTaken() {
    if (FighterBrain* bot = _owner->botControl.Get<FighterBrain>()) bot->ForceStopTask();
}

void NPCHitHardState::StunOver() {
    if (FighterBrain* bot = _owner->botControl.Get<FighterBrain>()) {
        bot->EndCurrentTask();
    } else {
        _owner->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

} // namespace vaeloria
