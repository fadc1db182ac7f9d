/*
 * Hands the player's control to IntroState, which runs the whole entrance.
 */
#include "game/fighter/states/bout/PlayerIntroState.h"

#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerIntroState::PlayerIntroState(PlayerControl* parent) : IntroState(parent) {}

} // namespace vaeloria
