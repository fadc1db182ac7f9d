/*
 * Sends the player to idle when CounterATKState::CheckNextState finds the last strike over and
 * calls OnFinished.
 */
#include "game/fighter/states/melee/PlayerCounterATKState.h"

#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerCounterATKState::PlayerCounterATKState(StateID id, PlayerControl* parent)
    : CounterATKState(id, parent), _parent(parent) {}

void PlayerCounterATKState::OnFinished() {
    _parent->ChangeState(StateID::IDLE_STATE, nullptr);
}

} // namespace vaeloria
