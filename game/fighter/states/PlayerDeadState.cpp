/*
 * Hands the player's control to DeadStateBase, which supplies all the behaviour.
 */
#include "game/fighter/states/PlayerDeadState.h"

#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerDeadState::PlayerDeadState(PlayerControl* parent) : DeadStateBase(parent) {}

} // namespace vaeloria
