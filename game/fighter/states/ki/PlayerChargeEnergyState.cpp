#include "game/fighter/states/ki/PlayerChargeEnergyState.h"

#include "game/data/AnimationIndex.h"
#include "game/fighter/InputGUIHandle.h"
#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerChargeEnergyState::PlayerChargeEnergyState(PlayerControl* parent)
    : ChargeEnergyState(parent), _player(parent) {}

void PlayerChargeEnergyState::PlayFullKiClip() {
    // Ready to power up: whatever plays (the charge) goes on.
    if (!_player->canPowerUp) _player->PlayAnimation(AnimationIndex::IDLE);
}

void PlayerChargeEnergyState::OnKiGained() {
    const ChargeEnergyData& d = _player->fighterData->chargeEnergyData;
    float need = _player->canPowerUp ? d.powerUpNeedKi : d.tranformNeedKi;
    // A form that needs no ki is ready at once.
    InputGUIHandle::I()->UpdateTransform(need > 0 ? _player->addKiVol / need : 1.0f);
}

void PlayerChargeEnergyState::CheckNextState() {
    const InputManager& in = *_player->inputCtr;
    // First match wins: a press that is refused is still used up for this frame.
    if (in.ki) {
        if (_player->CanEnterState(StateID::KI_BEAM_STATE))
            _player->ChangeState(StateID::KI_BEAM_STATE, nullptr);
        return;
    }
    if (in.attack) {
        if (_player->CanEnterState(StateID::SUPER_ATK_BEGIN_STATE)) {
            _player->queueState = StateID::SUPER_ATK_STATE;
            _player->queueParam = nullptr;
            _player->ChangeState(StateID::SUPER_ATK_BEGIN_STATE,
                                 NewParam<PushMoveSateParam>(PushType::SUPER_BEGIN_ATTACK));
        }
        return;
    }
    if (!in.charge) {
        _player->ChangeState(StateID::IDLE_STATE, nullptr);
    } else if (in.blockHold) {
        _player->ChangeState(StateID::COUNTER_STATE, nullptr);
    } else if (in.teleport) {
        if (_player->CanEnterState(StateID::TELEPORT_STATE))
            _player->ChangeState(StateID::TELEPORT_STATE, nullptr);
    }
}

} // namespace vaeloria
