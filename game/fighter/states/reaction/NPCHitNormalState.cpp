#include "game/fighter/states/reaction/NPCHitNormalState.h"

#include "game/fighter/FighterBrain.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCHitNormalState::NPCHitNormalState(NpcControl* parent) : HitNormalState(parent), _owner(parent) {}

void NPCHitNormalState::HitTaken() {
    if (FighterBrain* bot = _owner->botControl.Get<FighterBrain>()) bot->ForceStopTask();
}

void NPCHitNormalState::StunOver() {
    if (FighterBrain* bot = _owner->botControl.Get<FighterBrain>()) {
        bot->EndCurrentTask();
    } else {
        _owner->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

} // namespace vaeloria
