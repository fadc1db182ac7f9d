/*
 * Builds the player's dead state without changing the shared behaviour.
 */
#include "game/fighter/states/reaction/PlayerDeadState.h"

#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerDeadState::PlayerDeadState(PlayerControl* parent) : DeadState(parent) {}

} // namespace vaeloria
