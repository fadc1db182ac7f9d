#include "game/fighter/states/ki/PlayerChargeEnergyState.h"

#include "game/data/AnimationIndex.h"
#include "game/fighter/InputGUIHandle.h"
#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerChargeEnergyState::PlayerChargeEnergyState(PlayerControl* parent)
    : ChargeEnergyState(parent), _parent(parent) {}

void PlayerChargeEnergyState::PlayFullKiClip() {
    // Ready to power up: whatever plays (the charge) goes on.
    if (!_parent->canPowerUp) _parent->PlayAnimation(AnimationIndex::IDLE);
}

void PlayerChargeEnergyState::OnKiGained() {
    const ChargeEnergyData& d = _parent->fighterData->chargeEnergyData;
    float need = _parent->canPowerUp ? d.powerUpNeedKi : d.tranformNeedKi;
    // A form that needs no ki is ready at once.
    InputGUIHandle::I()->UpdateTransform(need > 0 ? _parent->addKiVol / need : 1.0f);
}

void PlayerChargeEnergyState::CheckNextState() {
    const InputManager& in = *_parent->inputCtr;
    // First match wins: a press that is refused is still used up for this frame.
    if (in.ki) {
        if (_parent->CanEnterState(StateID::KI_BEAM_STATE))
            _parent->ChangeState(StateID::KI_BEAM_STATE, nullptr);
        return;
    }
    if (in.attack) {
        if (_parent->CanEnterState(StateID::SUPER_ATK_BEGIN_STATE)) {
            _parent->queueState = StateID::SUPER_ATK_STATE;
            _parent->queueParam = nullptr;
            _parent->ChangeState(StateID::SUPER_ATK_BEGIN_STATE,
                                 NewParam<PushMoveSateParam>(PushType::SUPER_BEGIN_ATTACK));
        }
        return;
    }
    if (!in.charge) {
        _parent->ChangeState(StateID::IDLE_STATE, nullptr);
    } else if (in.blockHold) {
        _parent->ChangeState(StateID::COUNTER_STATE, nullptr);
    } else if (in.teleport) {
        if (_parent->CanEnterState(StateID::TELEPORT_STATE))
            _parent->ChangeState(StateID::TELEPORT_STATE, nullptr);
    }
}

} // namespace vaeloria
