/*
 * Adds the player's entry conditions, gauge and exit choice to the shared transformation, whose
 * EnterState calls OnEnter.
 */
#include "game/fighter/states/power/PlayerTransformState.h"

#include "game/fighter/InputGUIHandle.h"
#include "game/fighter/PlayerControl.h"
#include "game/services/RQ_Interface.h"

namespace vaeloria {

PlayerTransformState::PlayerTransformState(PlayerControl* parent) : TransformState(parent), _player(parent) {}

float PlayerTransformState::NeedKi() const {
    return RQ_Interface::DevMode() ? DEV_NEED_KI : Data().tranformNeedKi;
}

bool PlayerTransformState::CanEnterState() {
    // While a power-up is still open the transformation is refused, however much ki has been
    // charged.
    return _parent->canTransform && !_parent->canPowerUp && _parent->addKiVol >= NeedKi();
}

void PlayerTransformState::OnEnter() {
    InputGUIHandle::I()->RefreshTransform(true);
}

void PlayerTransformState::CheckNextState() {
    if (!EndTimePassed()) return;
    // With no input manager the fighter goes to idle.
    const InputManager* in = _player->inputCtr.get();
    _player->ChangeState(in && in->charge ? StateID::CHARGE_KI_STATE : StateID::IDLE_STATE, nullptr);
}

} // namespace vaeloria
