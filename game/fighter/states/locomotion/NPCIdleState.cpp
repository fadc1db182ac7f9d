/*
 * Keeps the standing NPC turned to its opponent and leaves each choice of a next state to its
 * FighterBrain; without one it simply stays idle.
 */
#include "game/fighter/states/locomotion/NPCIdleState.h"

#include "game/data/AnimationIndex.h"
#include "game/fighter/FighterBrain.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

void NPCIdleState::EnterState(StateParamPtr) {
    _parent->PlayAnimation(AnimationIndex::IDLE);
}

void NPCIdleState::ExcuseState() {
    _parent->UpdateFacingEnemy();
}

void NPCIdleState::CheckNextState() {
    if (FighterBrain* bot = _parent->botControl.Get<FighterBrain>()) bot->IdleStateThinking();
}

} // namespace vaeloria
