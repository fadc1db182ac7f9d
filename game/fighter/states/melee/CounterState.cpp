/*
 * Holds the fighter in a counter stance built around _parent->canCounterAtk. EnterState raises the
 * flag and starts a short push with a ghost trail; ExcuseState ends the push after pushTime and
 * lowers the flag once _runStateTime passes canCounterTime. A RefreshState that arrives while the
 * flag is up launches the first counter attack, directly or by way of a teleport, and ExitState
 * lowers the flag however the stance ends.
 */
#include "game/fighter/states/melee/CounterState.h"

#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/FighterMoveController2D.h"
#include "game/fighter/states/common/StateMotion.h"
#include "game/fx/GhostEffect.h"

namespace vaeloria {

CounterState::CounterState(FighterControl* parent) : BasicState(StateID::COUNTER_STATE), _parent(parent) {}

void CounterState::LoadConfigData() {
    stateData = _parent->fighterData->counterPrepareStateData;
    movePushData = StateMotion::FindPushData(PushType::COUNTER_MOVE);
}

void CounterState::EnterState(StateParamPtr) {
    _parent->canCounterAtk = true;
    _parent->PlayAnimation(AnimationIndex::COUNTER_PREPARE);
    if (GhostEffect* g = _parent->ghostEffect.Get()) g->RunGhostFx();
    _parent->PlaySound(SoundIndex::COUNTER);
    _runStateTime = 0;
    _counterSpeed = movePushData.speed;
    engine::Vector3 d = _parent->GetAtkDirection();
    _counterDirection = {d.x, d.y};
}

void CounterState::RefreshState(StateParamPtr) {
    // Only the hit path fires the counter, and only inside the window; a stray refresh after it (a clip
    // event) must not launch a counter attack without a blow.
    if (!_parent->canCounterAtk) return;
    _runStateTime = 0;
    if (GhostEffect* g = _parent->ghostEffect.Get()) g->StopGhostFx();
    if (stateData.needDash) {
        // The attack is queued before the change of state, because the teleport comes first and
        // the strike has to follow it.
        _parent->queueState = StateID::COUNTER_ATK_0_STATE;
        _parent->queueParam = nullptr;
        _parent->ChangeState(StateID::TELEPORT_STATE, NewParam<TeleportSateParam>(stateData.teleportDirection,
                                                                                  stateData.dashTime, false));
    } else {
        _parent->ChangeState(StateID::COUNTER_ATK_0_STATE, nullptr);
    }
}

void CounterState::ExcuseState() {
    float dt = engine::Time::deltaTime;
    if (_runStateTime < movePushData.pushTime) {
        if (FighterMoveController2D* m = _parent->moveHandler.Get())
            m->MoveATK(_counterDirection * (_counterSpeed * dt));
        // The decay comes after the move, so the first frame travels at full speed.
        _counterSpeed = StateMotion::LinearDecay(_counterSpeed, movePushData.friction, dt);
    } else if (GhostEffect* g = _parent->ghostEffect.Get()) {
        g->StopGhostFx();
    }
    // The window closes: a counterable blow after this is taken like any other.
    if (_parent->canCounterAtk && _runStateTime > stateData.canCounterTime) _parent->canCounterAtk = false;
    _runStateTime += dt;
}

// Leaving early skips the timed checks in ExcuseState, so the flag and the trail are cleared here
// as well.
void CounterState::ExitState() {
    _parent->canCounterAtk = false;
    if (GhostEffect* g = _parent->ghostEffect.Get()) g->StopGhostFx();
}

} // namespace vaeloria
