/*
 * Sends the player to idle, with no parameter, when the hard hit reaction calls StunOver.
 */
#include "game/fighter/states/reaction/PlayerHitHardState.h"

#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerHitHardState::PlayerHitHardState(PlayerControl* parent) : HitHardState(parent), _parent(parent) {}

void PlayerHitHardState::StunOver() {
    _parent->ChangeState(StateID::IDLE_STATE, nullptr);
}

} // namespace vaeloria
