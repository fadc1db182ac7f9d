/*
 * Drives a lunge at the opponent and hands over to whatever is queued once the opener makes
 * contact. EnterState loads the push row, ExcuseState spends it frame by frame, and RefreshState
 * raises _isHitOP, which stops the movement and sends CheckNextState to the queue. The ghost trail
 * runs from entry to exit.
 */
#include "game/fighter/states/melee/SuperAtkBeginState.h"

#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/BattleContext.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/FighterMoveController2D.h"
#include "game/fighter/states/common/StateMotion.h"
#include "game/fx/GhostEffect.h"

namespace vaeloria {

void SuperAtkBeginState::EnterState(StateParamPtr runData) {
    auto p = StateMotion::ParamAs<PushMoveSateParam>(runData);
    pushData = StateMotion::FindPushData(p ? p->movePushType : PushType::NONE);
    _runStateTime = 0;
    _isHitOP = false;
    _pushSpeed = pushData.speed;
    _parent->PlayAnimation(AnimationIndex::BEGIN_SUPER_ATK);
    _parent->PlaySound(SoundIndex::COUNTER);
    if (GhostEffect* g = _parent->ghostEffect.Get()) g->RunGhostFx();
    BattleContext::Current().ShakeCamera(CameraShakeKind::SHORT);
}

void SuperAtkBeginState::RefreshState(StateParamPtr) {
    _isHitOP = true;
}

void SuperAtkBeginState::ExcuseState() {
    const float dt = engine::Time::deltaTime;
    if (!_isHitOP && _runStateTime < pushData.pushTime) {
        // The direction is read afresh each frame, so the bend does not add up: at a height
        // difference of 3 the y gains 0.2, at 1.5 nothing.
        engine::Vector3 d = _parent->GetAtkDirection();
        float h = _parent->GetOpHight();
        if (h > HEIGHT_BAND) {
            d.y += HEIGHT_DRIFT;
        } else if (h < -HEIGHT_BAND) {
            d.y -= HEIGHT_DRIFT;
        }
        if (FighterMoveController2D* m = _parent->moveHandler.Get())
            m->MoveATK(engine::Vector2(d.x, d.y) * (_pushSpeed * dt));
        _pushSpeed = StateMotion::ProportionalDecay(_pushSpeed, pushData.friction, dt);
        _parent->UpdateFacingEnemy();
    }
    _runStateTime += dt;
}

void SuperAtkBeginState::CheckNextState() {
    if (_isHitOP) {
        _parent->ChangeQueueState();
        // Leaving the state here keeps the time check below from replacing the follow-up just
        // entered with idle.
        if (_parent->currentState != this) return;
        // Nothing (this side can enter) was queued: the lunge ends as a miss would.
    }
    // After a contact without a follow-up the fighter stands still until the push time has passed.
    if (_runStateTime > pushData.pushTime) _parent->ChangeState(StateID::IDLE_STATE, nullptr);
}

void SuperAtkBeginState::ExitState() {
    // A missed opener leaves its follow-up queued: a later teleport from charging ends in it.
    if (GhostEffect* g = _parent->ghostEffect.Get()) g->StopGhostFx();
}

} // namespace vaeloria
