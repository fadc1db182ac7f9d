/*
 * Moves the NPC along the direction its bot last gave. CheckNextState lets the bot think and then
 * copies its direction, which ExcuseState uses on the following frame.
 */
#include "game/fighter/states/locomotion/NPCMoveState.h"

#include "game/fighter/FighterBrain.h"
#include "game/fighter/FighterMoveController2D.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCMoveState::NPCMoveState(NpcControl* parent) : MoveState(parent, {150, 100}), _parent(parent) {}

void NPCMoveState::EnterState(StateParamPtr) {
    // No direction from an earlier move carries over, while the velocity continues from the
    // controller's.
    moveDirection = engine::Vector2::zero();
    if (FighterMoveController2D* m = _parent->moveHandler.Get()) _velocity = m->velocity;
}

void NPCMoveState::ExcuseState() {
    moveDirection.y += HeightDrift();
    Drive(moveDirection.x, moveDirection.y);
}

void NPCMoveState::CheckNextState() {
    FighterBrain* bot = _parent->botControl.Get<FighterBrain>();
    if (!bot) return;
    bot->MoveStateThinking();
    moveDirection = bot->moveDirection;
}

} // namespace vaeloria
