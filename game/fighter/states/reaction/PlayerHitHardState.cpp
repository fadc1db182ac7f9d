#include "game/fighter/states/reaction/PlayerHitHardState.h"

#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerHitHardState::PlayerHitHardState(PlayerControl* parent) : HitHardState(parent), _owner(parent) {}

void PlayerHitHardState::StunOver() {
    _owner->ChangeState(StateID::IDLE_STATE, nullptr);
}

} // namespace vaeloria
