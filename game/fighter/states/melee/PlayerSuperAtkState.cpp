/*
 * Returns the player to idle after the strong attack, on the first check past endAtkTime, whatever
 * the input.
 */
#include "game/fighter/states/melee/PlayerSuperAtkState.h"

#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerSuperAtkState::PlayerSuperAtkState(PlayerControl* parent) : SuperAtkState(parent) {}

void PlayerSuperAtkState::CheckNextState() {
    if (_runStateTime > stateData.endAtkTime) _parent->ChangeState(StateID::IDLE_STATE, nullptr);
}

} // namespace vaeloria
