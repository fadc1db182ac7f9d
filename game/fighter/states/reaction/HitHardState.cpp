#include "game/fighter/states/reaction/HitHardState.h"

#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/FighterMoveController2D.h"
#include "game/fighter/states/common/StateMotion.h"
#include "game/fx/GhostEffect.h"

namespace vaeloria {

void HitHardState::EnterState(StateParamPtr runData) {
    TakeHit(runData); // the blow's own direction is not used: the victim flies away from the opponent
    _parent->canBeTeleAtk = true;
    _parent->ForceFacingEnemy();
    _parent->PlayAnimation(AnimationIndex::HIT_HARD);
    if (GhostEffect* g = _parent->ghostEffect.Get()) {
        g->RunGhostFx();
        g->SetSprSortingOrder(0);
    }
    HitTaken();
    _runStateTime = 0;
    _hitSpeed = movePushData.speed;
    engine::Vector3 op = _parent->GetOpDirection();
    hitDirection = {-op.x, -op.y};
    TurnByPushDirection();
}

void HitHardState::RefreshState(StateParamPtr reloadData) {
    TakeHit(reloadData);
    _parent->ForceFacingEnemy();
    if (GhostEffect* g = _parent->ghostEffect.Get()) g->RunGhostFx();
    _parent->PlayAnimation(AnimationIndex::HIT_HARD);
    _parent->UpdateFacingEnemy();
    engine::Vector3 op = _parent->GetOpDirection();
    hitDirection = {-op.x, -op.y};
    _runStateTime = 0;
    _hitSpeed = movePushData.speed;
}

void HitHardState::ExcuseState() {
    float dt = engine::Time::deltaTime;
    FighterMoveController2D* m = _parent->moveHandler.Get();
    if (_runStateTime < movePushData.pushTime) {
        if (m) {
            const CharacterCollisionState2D& c = m->collisionState;
            // Bounce only while flying into the edge: a victim still touching it after the bounce (a slow
            // push) must not turn back into the wall every frame.
            if ((c.left && hitDirection.x < 0) || (c.right && hitDirection.x > 0)) {
                _parent->hitWallFacingEnemy();
                hitDirection.x = -hitDirection.x;
            }
            if (c.above && hitDirection.y > 0) {
                _parent->hitSkyFacingEnemy();
                hitDirection.y = -hitDirection.y;
            }
            if (m->BecameGroundedThisFrame()) {
                hitDirection.x = 0;
                _parent->PlayAnimation(AnimationIndex::DEAD); // lying on the ground
                if (FighterEffectSpam* fx = _parent->effectSpam.Get()) fx->SpawnGroundSmashFX();
                _parent->UpdateFacingEnemy();
                _parent->canBeTeleAtk = false;
                _parent->PlaySound(SoundIndex::GROUND_SMASH);
            }
            m->Move(hitDirection * (_hitSpeed * dt));
        }
        _hitSpeed = StateMotion::ProportionalDecay(_hitSpeed, movePushData.friction, dt);
    } else if (GhostEffect* g = _parent->ghostEffect.Get()) {
        g->StopGhostFx();
    }
    _runStateTime += dt;
}

void HitHardState::ExitState() {
    if (GhostEffect* g = _parent->ghostEffect.Get()) {
        g->StopGhostFx();
        g->SetSprSortingOrder(2);
    }
    // Back on its feet the fighter is no longer a teleport-attack target, whether it landed or not.
    _parent->canBeTeleAtk = false;
}

} // namespace vaeloria
