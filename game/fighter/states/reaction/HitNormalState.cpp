/*
 * Drives a fighter along the blow that hit it and lets that push fade. Entry and refresh share
 * Begin, which settles direction, animation, timer and starting speed; ExcuseState then moves the
 * fighter each frame until pushTime has passed. Only entry also calls HitTaken, so a further blow
 * does not repeat that hook.
 */
#include "game/fighter/states/reaction/HitNormalState.h"

#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/FighterMoveController2D.h"
#include "game/fighter/states/common/StateMotion.h"
#include "game/fx/GhostEffect.h"

namespace vaeloria {

void HitNormalState::Begin(const StateParamPtr& param) {
    engine::Vector3 dir;
    if (TakeHit(param, &dir)) {
        hitDirection = {dir.x, dir.y};
    } else {
        engine::Vector3 op = _parent->GetOpDirection();
        hitDirection = {-op.x, -op.y};
    }
    _parent->ForceFacingEnemy();
    if (hitData.hitAnimation == HitAnimation::HIT_BACK) {
        _parent->PlayAnimation(AnimationIndex::HIT_BACK);
    } else if (hitData.hitAnimation == HitAnimation::HIT_UP) {
        _parent->PlayAnimation(AnimationIndex::HIT_UP);
    }
    // Rotates hitDirection in place, so it has to follow the branch that sets it.
    TurnByPushDirection();
    _runStateTime = 0;
    _hitSpeed = movePushData.speed;
}

void HitNormalState::EnterState(StateParamPtr runData) {
    Begin(runData);
    if (GhostEffect* g = _parent->ghostEffect.Get()) g->SetSprSortingOrder(0); // the victim is drawn behind
    HitTaken();
}

void HitNormalState::RefreshState(StateParamPtr reloadData) {
    Begin(reloadData);
}

void HitNormalState::ExcuseState() {
    float dt = engine::Time::deltaTime;
    if (_runStateTime < movePushData.pushTime) {
        // The move uses the speed before this frame's decay: speed 100 and dt 0.02 give 2 units
        // along a unit direction.
        if (FighterMoveController2D* m = _parent->moveHandler.Get()) m->Move(hitDirection * (_hitSpeed * dt));
        _hitSpeed = StateMotion::ProportionalDecay(_hitSpeed, movePushData.friction, dt);
    }
    _runStateTime += dt;
}

void HitNormalState::ExitState() {
    if (GhostEffect* g = _parent->ghostEffect.Get()) g->SetSprSortingOrder(2);
}

} // namespace vaeloria
