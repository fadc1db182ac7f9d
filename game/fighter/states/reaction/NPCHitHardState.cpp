/*
 * Connects the two hooks of the hard hit reaction to the NPC's bot, where it has one.
 */
#include "game/fighter/states/reaction/NPCHitHardState.h"

#include "game/fighter/FighterBrain.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCHitHardState::NPCHitHardState(NpcControl* parent) : HitHardState(parent), _parent(parent) {}

void NPCHitHardState::HitTaken() {
    if (FighterBrain* bot = _parent->botControl.Get<FighterBrain>()) bot->ForceStopTask();
}

void NPCHitHardState::StunOver() {
    if (FighterBrain* bot = _parent->botControl.Get<FighterBrain>()) {
        bot->EndCurrentTask();
    } else {
        // With no bot to end a task, the state itself must leave for idle.
        _parent->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

} // namespace vaeloria
