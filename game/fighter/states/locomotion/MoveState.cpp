/*
 * Turns a wanted direction into eased movement, a matching clip and ground dust. The derived
 * states keep the direction and call Drive once per frame; Drive eases _velocity, hands the step
 * to the move controller and takes back the velocity that the controller reports. Without a
 * controller the fighter counts as grounded and only clips and dust are handled.
 */
#include "game/fighter/states/locomotion/MoveState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/FighterMoveController2D.h"

namespace vaeloria {

void MoveState::LoadConfigData() {
    // The fighter's level speed; a fighter without one keeps the state's own default.
    if (_parent->MoveSpeed().x != 0 || _parent->MoveSpeed().y != 0) moveSpeed = _parent->MoveSpeed();
}

bool MoveState::Grounded() const {
    FighterMoveController2D* m = _parent->moveHandler.Get();
    return !m || m->IsGrounded();
}

float MoveState::HeightDrift() const {
    float opHight = _parent->GetOpHight();
    if (opHight > OP_HEIGHT_DRIFT_RANGE) return OP_HEIGHT_DRIFT;
    if (opHight < -OP_HEIGHT_DRIFT_RANGE) return -OP_HEIGHT_DRIFT;
    return 0;
}

void MoveState::PlayClip(int hash) {
    engine::Animator* a = _parent->animator.Get();
    if (a && a->GetCurrentClipHash() == hash) return;
    _parent->PlayAnimation(hash);
}

void MoveState::Drive(float moveX, float moveY) {
    float dt = engine::Time::deltaTime;
    // The share of the gap closed this frame: at 0.02 s and factor 20 it is 0.4, so from rest
    // toward 150 the speed becomes 60. The clamp keeps frames longer than 0.05 s from overshooting
    // the target.
    float t = std::clamp(dt * smoothedMovementFactor, 0.0f, 1.0f);
    _velocity.x += (moveX * moveSpeed.x - _velocity.x) * t;
    _velocity.y += (moveY * moveSpeed.y - _velocity.y) * t;
    FighterMoveController2D* move = _parent->moveHandler.Get();
    if (move) {
        move->Move(_velocity * dt);
        _velocity = move->velocity;
    }
    _parent->UpdateFacingEnemy();

    bool grounded = Grounded();
    FighterEffectSpam* fx = _parent->effectSpam.Get();
    // Only a strictly larger vertical part picks the up and down clips; an exact diagonal counts
    // as horizontal.
    if (std::fabs(moveX) < std::fabs(moveY)) {
        if (moveY > 0) {
            PlayClip(AnimationIndex::MOVE_UP);
        } else if (moveY < 0) {
            PlayClip(grounded ? AnimationIndex::IDLE : AnimationIndex::MOVE_DOWN);
        }
    } else if (moveX != 0) {
        bool forward = _parent->isFacingRight ? moveX > 0 : moveX < 0;
        PlayClip(forward ? AnimationIndex::MOVE_FORWARD : AnimationIndex::MOVE_BACK);
        // The test is strictly below zero, so a timer at exactly 0 waits one more frame. The
        // countdown at the end of Drive stops once it is negative.
        if (grounded && timeSpamFX < 0) {
            if (forward) {
                if (fx) fx->SpawnMoveFX(moveX < 0);
                timeSpamFX = FORWARD_DUST_SECONDS;
            } else {
                if (fx) fx->SpawnSmokeFX();
                timeSpamFX = BACK_DUST_SECONDS;
            }
        }
    }
    if (move && move->BecameGroundedThisFrame() && fx) fx->SpawnJumpFX();
    if (timeSpamFX >= 0) timeSpamFX -= dt;
}

} // namespace vaeloria
