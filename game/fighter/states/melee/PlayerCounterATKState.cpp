#include "game/fighter/states/melee/PlayerCounterATKState.h"

#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerCounterATKState::PlayerCounterATKState(StateID id, PlayerControl* parent)
    : CounterATKState(id, parent), _owner(parent) {}

void PlayerCounterATKState::OnFinished() {
    _owner->ChangeState(StateID::IDLE_STATE, nullptr);
}

} // namespace vaeloria
