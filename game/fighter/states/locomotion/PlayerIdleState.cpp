/*
 * Waits for the player's controls and starts at most one action per check. ExcuseState keeps the
 * fighter facing the opponent, while CheckNextState walks one else-if chain, so the order of its
 * branches decides which of several simultaneous inputs wins.
 */
#include "game/fighter/states/locomotion/PlayerIdleState.h"

#include "game/data/AnimationIndex.h"
#include "game/fighter/PlayerControl.h"
#include "game/fighter/states/common/PlayerStateChoices.h"

namespace vaeloria {

void PlayerIdleState::EnterState(StateParamPtr) {
    _parent->PlayAnimation(AnimationIndex::IDLE);
}

void PlayerIdleState::ExcuseState() {
    _parent->UpdateFacingEnemy();
}

void PlayerIdleState::CheckNextState() {
    const InputManager& in = *_parent->inputCtr;
    if (in.blockHold) {
        _parent->ChangeState(StateID::BLOCK_STATE, nullptr);
    } else if (in.charge) {
        _parent->ChangeState(StateID::CHARGE_KI_STATE, nullptr);
    } else if (in.ki) {
        // A refused ki blast still takes the press: nothing further this frame.
        if (_parent->CanEnterState(StateID::KI_BLAST_STATE))
            _parent->ChangeState(StateID::KI_BLAST_STATE, nullptr);
    } else if (in.attack) {
        _parent->ChangeState(StateID::ATTACK_COMBO_0_STATE, nullptr);
    } else if (in.moveX != 0 || in.moveY != 0) {
        // A deflected stick wins over the three branches below, so from idle the dash, the special
        // and the power-up start only with the stick at rest.
        _parent->ChangeState(StateID::MOVE_STATE, nullptr);
    } else if (in.teleport) {
        if (_parent->CanEnterState(StateID::DASH_STATE)) _parent->ChangeState(StateID::DASH_STATE, nullptr);
    } else if (in.specialPress) {
        PlayerStateChoices::Special(_parent);
    } else if (in.transformPress) {
        PlayerStateChoices::PowerUpOrTransform(_parent);
    }
}

} // namespace vaeloria
