/*
 * Runs the player's power-up and keeps the on-screen gauge in step with it. Entry spends the
 * charged ki and empties the gauge; ExcuseState then raises the aura and changes the power row as
 * two separate steps, each guarded by its own flag.
 */
#include "game/fighter/states/power/PlayerPowerUpState.h"

#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/InputGUIHandle.h"
#include "game/fighter/PlayerControl.h"
#include "game/services/RQ_Interface.h"

namespace vaeloria {

PlayerPowerUpState::PlayerPowerUpState(PlayerControl* parent) : PowerUpState(parent), _player(parent) {}

float PlayerPowerUpState::NeedKi() const {
    return RQ_Interface::DevMode() ? DEV_NEED_KI : Data().powerUpNeedKi;
}

bool PlayerPowerUpState::CanEnterState() {
    return _parent->canPowerUp && _parent->addKiVol >= NeedKi();
}

void PlayerPowerUpState::EnterState(StateParamPtr) {
    _parent->PlayAnimation(AnimationIndex::CHARGE);
    isActiveCharge = isActiveChargeEffect = false;
    _runStateTime = 0;
    _parent->addKiVol = 0;
    InputGUIHandle::I()->UpdateTransform(0);
}

void PlayerPowerUpState::ExcuseState() {
    const ChargeEnergyData& d = Data();
    // With a wait time of 1.0 s the aura comes after 0.8 s and the power row changes after 1.0 s.
    if (!isActiveChargeEffect && _runStateTime > d.powerupWaitTime - AURA_LEAD) {
        isActiveChargeEffect = true;
        ShowAura(true);
    }
    if (!isActiveCharge && _runStateTime > d.powerupWaitTime) {
        // The gauge is given canTransform as it stands before LevelUp runs.
        InputGUIHandle::I()->RefreshTransform(_parent->canTransform);
        LevelUp();
    }
    _runStateTime += engine::Time::deltaTime;
}

void PlayerPowerUpState::CheckNextState() {
    if (_runStateTime <= Data().powerupEndTime) return;
    // A missing input manager counts as charge not held, so the state ends in idle.
    const InputManager* in = _player->inputCtr.get();
    _player->ChangeState(in && in->charge ? StateID::CHARGE_KI_STATE : StateID::IDLE_STATE, nullptr);
}

} // namespace vaeloria
