#include "game/fighter/states/reaction/NPCHitHardState.h"

#include "game/ai/BOTControl.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCHitHardState::NPCHitHardState(NpcControl* parent) : HitHardState(parent), _owner(parent) {}

void NPCHitHardState::HitTaken() {
    if (BOTControl* bot = _owner->botControl.Get()) bot->ForceStopTask();
}

void NPCHitHardState::StunOver() {
    if (BOTControl* bot = _owner->botControl.Get()) {
        bot->EndCurrentTask();
    } else {
        _owner->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

} // namespace vaeloria
