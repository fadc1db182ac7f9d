/*
 * Connects the two hooks of the normal hit reaction to the NPC's bot, where it has one.
 */
#include "game/fighter/states/reaction/NPCHitNormalState.h"

#include "game/fighter/FighterBrain.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCHitNormalState::NPCHitNormalState(NpcControl* parent) : HitNormalState(parent), _parent(parent) {}

void NPCHitNormalState::HitTaken() {
    if (FighterBrain* bot = _parent->botControl.Get<FighterBrain>()) bot->ForceStopTask();
}

void NPCHitNormalState::StunOver() {
    if (FighterBrain* bot = _parent->botControl.Get<FighterBrain>()) {
        bot->EndCurrentTask();
    } else {
        // With no bot to end a task, the state itself must leave for idle.
        _parent->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

} // namespace vaeloria
