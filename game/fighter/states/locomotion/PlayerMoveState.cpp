#include "game/fighter/states/locomotion/PlayerMoveState.h"

#include "game/fighter/FighterMoveController2D.h"
#include "game/fighter/PlayerControl.h"
#include "game/fighter/states/common/PlayerStateChoices.h"

namespace vaeloria {

PlayerMoveState::PlayerMoveState(PlayerControl* parent) : MoveState(parent, {}), _player(parent) {}

void PlayerMoveState::EnterState(StateParamPtr) {
    if (FighterMoveController2D* m = _parent->moveHandler.Get()) _velocity = m->velocity;
}

void PlayerMoveState::ExcuseState() {
    const InputManager& in = *_player->inputCtr;
    float moveY = in.moveY;
    if ((in.moveX != 0 || in.moveY != 0) && !Grounded()) {
        opHight = _parent->GetOpHight();
        moveY += HeightDrift();
    }
    Drive(in.moveX, moveY);
}

void PlayerMoveState::CheckNextState() {
    const InputManager& in = *_player->inputCtr;
    if (in.blockHold) {
        _player->ChangeState(StateID::BLOCK_STATE, nullptr);
    } else if (in.charge) {
        _player->ChangeState(StateID::CHARGE_KI_STATE, nullptr);
    } else if (in.transformPress) {
        PlayerStateChoices::PowerUpOrTransform(_player);
    } else if (in.ki) {
        if (_player->CanEnterState(StateID::KI_BLAST_STATE))
            _player->ChangeState(StateID::KI_BLAST_STATE, nullptr);
    } else if (in.attack) {
        _player->ChangeState(StateID::ATTACK_COMBO_0_STATE, nullptr);
    } else if (in.counter) {
        // No control raises this flag today; kept so a counter control can be added without touching here.
        if (_player->CanEnterState(StateID::TELEPORT_ATK_STATE)) {
            _player->queueState = StateID::TELEPORT_ATK_STATE;
            _player->queueParam = nullptr;
            _player->ChangeState(
                StateID::TELEPORT_STATE,
                NewParam<TeleportSateParam>(Direction::NONE,
                                            _player->fighterData->teleportStateData.teleportTime, false));
        } else {
            _player->ChangeState(StateID::COUNTER_STATE, nullptr);
        }
    } else if (in.moveX == 0 && in.moveY == 0) {
        _player->ChangeState(StateID::IDLE_STATE, nullptr);
    } else if (in.specialPress) {
        PlayerStateChoices::Special(_player);
    } else if (in.teleport) {
        if (_player->CanEnterState(StateID::DASH_STATE)) _player->ChangeState(StateID::DASH_STATE, nullptr);
    }
}

} // namespace vaeloria
