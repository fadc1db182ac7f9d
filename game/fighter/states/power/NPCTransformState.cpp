/*
 * Gates the shared transformation on the NPC's charged ki and, once the end time has passed, lets
 * the bot choose what follows, or goes to idle when there is no FighterBrain.
 */
#include "game/fighter/states/power/NPCTransformState.h"

#include "game/fighter/FighterBrain.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCTransformState::NPCTransformState(NpcControl* parent) : TransformState(parent), _parent(parent) {}

bool NPCTransformState::CanEnterState() {
    return _parent->canTransform && _parent->addKiVol >= Data().tranformNeedKi;
}

void NPCTransformState::CheckNextState() {
    if (!EndTimePassed()) return;
    if (FighterBrain* bot = _parent->botControl.Get<FighterBrain>()) {
        bot->EndTransformThinging();
    } else {
        _parent->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

} // namespace vaeloria
