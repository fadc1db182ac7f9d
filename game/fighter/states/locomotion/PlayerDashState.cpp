/*
 * Runs the player's dash as a short wind-up followed by a decaying burst, all timed by
 * _runStateTime. The first ExcuseState aims at the opponent, pays the ki and starts the effects;
 * after the wind-up the stick may steer every frame. A RefreshState call stops the movement, and
 * the next CheckNextState then leaves for the queued state, or for idle or movement.
 */
#include "game/fighter/states/locomotion/PlayerDashState.h"

#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/BattleContext.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/FighterMoveController2D.h"
#include "game/fighter/PlayerControl.h"
#include "game/fx/GhostEffect.h"

namespace vaeloria {

void PlayerDashState::LoadConfigData() {
    dash_data = _parent->fighterData->dashStateData;
}

bool PlayerDashState::CanEnterState() {
    if (_parent->KI() >= dash_data.ki_cost) return true;
    BattleContext::Current().WarnLowKi(true);
    return false;
}

void PlayerDashState::EnterState(StateParamPtr) {
    endWaitTime = false;
    _waitTime = WAIT_SECONDS;
    _pushTime = PUSH_SECONDS;
    _runStateTime = 0;
    _distance = dash_data.distance;
    _pushSpeed = dash_data.Speed;
    _parent->PlayAnimation(AnimationIndex::DASH);
    _isHitOP = false;
}

// The call itself is the signal, whatever its parameter holds: from now on ExcuseState only
// advances the time.
void PlayerDashState::RefreshState(StateParamPtr) {
    _isHitOP = true;
}

void PlayerDashState::ExcuseState() {
    float dt = engine::Time::deltaTime;
    if (!_isHitOP && _runStateTime < _pushTime) {
        // endWaitTime makes this block run once per dash, so the ki is paid a single time. The
        // cost falls here, not in EnterState.
        if (_runStateTime < _waitTime && !endWaitTime) {
            endWaitTime = true;
            engine::Vector3 d = _parent->GetOpDirection();
            _directionVector = {d.x, d.y};
            _parent->SetKI(_parent->KI() - dash_data.ki_cost);
            _parent->PlaySound(SoundIndex::DASH);
            if (GhostEffect* g = _parent->ghostEffect.Get()) g->RunGhostFx();
            BattleContext::Current().ShakeCamera(CameraShakeKind::SHORT);
        }
        if (_runStateTime > _waitTime) {
            const InputManager& in = *_parent->inputCtr;
            FighterMoveController2D* move = _parent->moveHandler.Get();
            engine::Vector2 direction = _directionVector;
            if (in.moveX != 0 || in.moveY != 0) {
                bool grounded = !move || move->IsGrounded();
                // On the ground the downward part is dropped before normalising, so a down-right
                // diagonal still runs at full speed along the floor.
                direction = grounded && in.moveY < 0 ? engine::Vector2(in.moveX, 0).Normalized()
                                                     : engine::Vector2(in.moveX, in.moveY).Normalized();
            }
            // Straight down on the ground holds the dash still; the course (and the facing it gives) stays.
            if (direction.SqrMagnitude() > 0) _directionVector = direction;
            vec_temp = direction * (_pushSpeed * dt);
            if (move) move->Move(vec_temp);
            // A zero or negative distance means no glide: the speed is spent at once.
            if (_pushSpeed > 0 && _distance > 0) {
                // The loss scales with the frame time and shrinks with distance: at distance 5 and
                // 0.02 s the factor is 1 - 20 * 0.02 / 5 = 0.92, so a longer distance keeps the
                // speed up for longer.
                _pushSpeed *= 1.0f - DECAY * dt / _distance;
            } else {
                _pushSpeed = 0;
            }
            _parent->TeleportFacingEnemy(_directionVector);
        }
        // True for the first quarter of the push time, 0.125 s of 0.5 s, which covers the wind-up
        // and the start of the burst.
        if (_runStateTime * 4 < _pushTime)
            if (FighterEffectSpam* fx = _parent->effectSpam.Get()) fx->ShowDashFx();
    }
    _runStateTime += dt;
}

void PlayerDashState::Finish() {
    const InputManager& in = *_parent->inputCtr;
    _parent->ChangeState(in.moveX == 0 && in.moveY == 0 ? StateID::IDLE_STATE : StateID::MOVE_STATE, nullptr);
}

void PlayerDashState::CheckNextState() {
    if (_isHitOP) {
        // A follow-up queued before the dash takes over; with nothing (enterable) queued the dash ends as
        // usual instead of hanging on, interrupted, for the rest of the fight.
        _parent->ChangeQueueState();
        // If the queue change succeeded, another state is current by now, and calling Finish would
        // replace the follow-up.
        if (_parent->currentState == this) Finish();
        return;
    }
    if (_runStateTime > _pushTime) Finish();
}

void PlayerDashState::ExitState() {
    if (GhostEffect* g = _parent->ghostEffect.Get()) g->isActive = false;
}

} // namespace vaeloria
