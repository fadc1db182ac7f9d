#include "game/fighter/states/power/NPCTransformState.h"

#include "game/ai/BOTControl.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCTransformState::NPCTransformState(NpcControl* parent) : TransformState(parent), _npc(parent) {}

bool NPCTransformState::CanEnterState() {
    return _parent->canTransform && _parent->addKiVol >= Data().tranformNeedKi;
}

void NPCTransformState::CheckNextState() {
    if (!EndTimePassed()) return;
    if (BOTControl* bot = _npc->botControl.Get()) {
        bot->EndTransformThinging();
    } else {
        _npc->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

} // namespace vaeloria
