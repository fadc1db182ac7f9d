/*
 * Adds the player's exit to the shared stance, chosen by the block control after counterEndTime.
 */
#include "game/fighter/states/melee/PlayerCounterState.h"

#include "game/fighter/PlayerControl.h"
#include "game/services/RQ_Interface.h"

namespace vaeloria {

PlayerCounterState::PlayerCounterState(PlayerControl* parent) : CounterState(parent), _parent(parent) {}

void PlayerCounterState::EnterState(StateParamPtr runData) {
    CounterState::EnterState(std::move(runData));
    // Must follow the shared entry: RefreshState does nothing until canCounterAtk is set.
    if (RQ_Interface::DevMode()) RefreshState(nullptr);
}

void PlayerCounterState::CheckNextState() {
    // Once the counter has fired, the fighter has left this state and must not be pulled back.
    if (_parent->currentState != this || _runStateTime <= stateData.counterEndTime) return;
    const InputManager* in = _parent->inputCtr.get();
    _parent->ChangeState(in && in->blockHold ? StateID::BLOCK_STATE : StateID::IDLE_STATE, nullptr);
}

} // namespace vaeloria
