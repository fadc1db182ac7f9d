/*
 * Lets the player chain teleport attacks: once _chargeTime has passed, the combo control starts
 * another if CanEnterState allows it, until endTime sends the fighter to idle.
 */
#include "game/fighter/states/melee/PlayerTeleportAtkState.h"

#include "game/fighter/InputGUIHandle.h"
#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerTeleportAtkState::PlayerTeleportAtkState(PlayerControl* parent)
    : TeleportAtkState(parent), _parent(parent) {}

void PlayerTeleportAtkState::EnterState(StateParamPtr runData) {
    TeleportAtkState::EnterState(std::move(runData));
    // Shown just when the ki left after the shared entry covers kiCost.
    if (_parent->KI() >= stateData.kiCost) InputGUIHandle::I()->ShowCombo(1);
}

void PlayerTeleportAtkState::CheckNextState() {
    if (_runStateTime > stateData.endTime) {
        // The prompt is hidden on both ways out, here and when the attack is chained.
        InputGUIHandle::I()->HideCombo();
        _parent->ChangeState(StateID::IDLE_STATE, nullptr);
        return;
    }
    if (_runStateTime <= _chargeTime) return;
    const InputManager* in = _parent->inputCtr.get();
    if (in && in->combo && CanEnterState()) {
        InputGUIHandle::I()->HideCombo();
        StartTeleportAtk(*_parent, stateData.teleportTime);
    }
}

} // namespace vaeloria
