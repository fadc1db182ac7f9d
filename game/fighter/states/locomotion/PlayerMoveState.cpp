/*
 * Feeds the stick into the shared movement and watches for the next action. ExcuseState adds the
 * height drift where it applies and calls Drive; CheckNextState then takes the first matching
 * control, in an order that differs from idle's.
 */
#include "game/fighter/states/locomotion/PlayerMoveState.h"

#include "game/fighter/FighterMoveController2D.h"
#include "game/fighter/PlayerControl.h"
#include "game/fighter/states/common/PlayerStateChoices.h"

namespace vaeloria {

PlayerMoveState::PlayerMoveState(PlayerControl* parent) : MoveState(parent, {}), _parent(parent) {}

void PlayerMoveState::EnterState(StateParamPtr) {
    // Easing starts from the motion the fighter already has, so entering the state does not jerk
    // it to a stop.
    if (FighterMoveController2D* m = _parent->moveHandler.Get()) _velocity = m->velocity;
}

void PlayerMoveState::ExcuseState() {
    const InputManager& in = *_parent->inputCtr;
    float moveY = in.moveY;
    // Drift needs both a deflected stick and air under the fighter. With the stick at (1, 0) and
    // the opponent 3 units above, Drive gets (1, 0.2) and still plays a horizontal clip.
    if ((in.moveX != 0 || in.moveY != 0) && !Grounded()) {
        opHight = _parent->GetOpHight();
        moveY += HeightDrift();
    }
    Drive(in.moveX, moveY);
}

void PlayerMoveState::CheckNextState() {
    const InputManager& in = *_parent->inputCtr;
    if (in.blockHold) {
        _parent->ChangeState(StateID::BLOCK_STATE, nullptr);
    } else if (in.charge) {
        _parent->ChangeState(StateID::CHARGE_KI_STATE, nullptr);
    } else if (in.transformPress) {
        PlayerStateChoices::PowerUpOrTransform(_parent);
    } else if (in.ki) {
        if (_parent->CanEnterState(StateID::KI_BLAST_STATE))
            _parent->ChangeState(StateID::KI_BLAST_STATE, nullptr);
    } else if (in.attack) {
        _parent->ChangeState(StateID::ATTACK_COMBO_0_STATE, nullptr);
    } else if (in.counter) {
        // No control raises this flag today; kept so a counter control can be added without touching here.
        if (_parent->CanEnterState(StateID::TELEPORT_ATK_STATE)) {
            // The queue is filled before the change because TeleportState reads it when its time
            // is up. Passing a parameter also means that the teleport itself costs no ki.
            _parent->queueState = StateID::TELEPORT_ATK_STATE;
            _parent->queueParam = nullptr;
            _parent->ChangeState(
                StateID::TELEPORT_STATE,
                NewParam<TeleportSateParam>(Direction::NONE,
                                            _parent->fighterData->teleportStateData.teleportTime, false));
        } else {
            _parent->ChangeState(StateID::COUNTER_STATE, nullptr);
        }
    } else if (in.moveX == 0 && in.moveY == 0) {
        // Tested before the special and the dash, so a resting stick leads to idle first; the
        // power-up sits higher and works either way.
        _parent->ChangeState(StateID::IDLE_STATE, nullptr);
    } else if (in.specialPress) {
        PlayerStateChoices::Special(_parent);
    } else if (in.teleport) {
        if (_parent->CanEnterState(StateID::DASH_STATE)) _parent->ChangeState(StateID::DASH_STATE, nullptr);
    }
}

} // namespace vaeloria
