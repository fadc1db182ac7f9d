#include "game/fighter/states/special/NPCSpecialSkillState.h"

#include "game/ai/BOTControl.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCSpecialSkillState::NPCSpecialSkillState(NpcControl* parent) : SpecialSkillState(parent), _npc(parent) {}

bool NPCSpecialSkillState::CanEnterState() {
    return IsNormal() && _parent->KI() >= stateData.kiCost;
}

void NPCSpecialSkillState::CheckNextState() {
    if (!EndTimePassed()) return;
    if (BOTControl* bot = _npc->botControl.Get()) {
        bot->EndSpecialSkillThinking();
    } else {
        _npc->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

} // namespace vaeloria
