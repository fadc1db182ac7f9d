/*
 * Gates the NPC's special skill by type and ki, and lets the bot choose what follows once the end
 * time has passed.
 */
#include "game/fighter/states/special/NPCSpecialSkillState.h"

#include "game/fighter/FighterBrain.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCSpecialSkillState::NPCSpecialSkillState(NpcControl* parent) : SpecialSkillState(parent), _parent(parent) {}

bool NPCSpecialSkillState::CanEnterState() {
    return IsNormal() && _parent->KI() >= stateData.kiCost;
}

void NPCSpecialSkillState::CheckNextState() {
    if (!EndTimePassed()) return;
    if (FighterBrain* bot = _parent->botControl.Get<FighterBrain>()) {
        bot->EndSpecialSkillThinking();
    } else {
        // Without a bot nothing would pick a follow-up, so the fighter goes idle.
        _parent->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

} // namespace vaeloria
