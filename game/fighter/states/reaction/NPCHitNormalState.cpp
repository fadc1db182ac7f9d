#include "game/fighter/states/reaction/NPCHitNormalState.h"

#include "game/ai/BOTControl.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCHitNormalState::NPCHitNormalState(NpcControl* parent) : HitNormalState(parent), _owner(parent) {}

void NPCHitNormalState::HitTaken() {
    if (BOTControl* bot = _owner->botControl.Get()) bot->ForceStopTask();
}

void NPCHitNormalState::StunOver() {
    if (BOTControl* bot = _owner->botControl.Get()) {
        bot->EndCurrentTask();
    } else {
        _owner->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

} // namespace vaeloria
