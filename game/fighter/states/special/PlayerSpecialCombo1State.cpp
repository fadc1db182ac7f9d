/*
 * Builds the player's finisher; OnEnd stays empty, so idle follows directly.
 */
#include "game/fighter/states/special/PlayerSpecialCombo1State.h"

#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerSpecialCombo1State::PlayerSpecialCombo1State(PlayerControl* parent) : SpecialCombo1State(parent) {}

} // namespace vaeloria
