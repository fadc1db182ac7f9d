/*
 * Sends the player to idle, with no parameter, when the normal hit reaction calls StunOver.
 */
#include "game/fighter/states/reaction/PlayerHitNormalState.h"

#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerHitNormalState::PlayerHitNormalState(PlayerControl* parent) : HitNormalState(parent), _parent(parent) {}

void PlayerHitNormalState::StunOver() {
    _parent->ChangeState(StateID::IDLE_STATE, nullptr);
}

} // namespace vaeloria
