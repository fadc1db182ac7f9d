/*
 * Plays a two-part teleport on one clock. EnterState fixes direction, time and facing; once the
 * move time has passed, ExcuseState places the fighter by the opponent and plays the closing clip.
 * After a further short delay, CheckNextState goes to the queued state, or to idle if there is
 * none.
 */
#include "game/fighter/states/locomotion/TeleportState.h"

#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/FighterMoveController2D.h"
#include "game/fighter/states/common/StateMotion.h"

namespace vaeloria {

TeleportState::TeleportState(FighterControl* parent) : BasicState(StateID::TELEPORT_STATE), _parent(parent) {}

void TeleportState::LoadConfigData() {
    stateData = _parent->fighterData->teleportStateData;
}

bool TeleportState::CanEnterState() {
    return _parent->KI() >= stateData.kiCost && !_parent->dontTeleport;
}

void TeleportState::EnterState(StateParamPtr runData) {
    // A missing parameter selects the fighter's own teleport, the one path that pays ki.
    if (auto p = StateMotion::ParamAs<TeleportSateParam>(runData)) {
        _teleportMoveTime = p->teleportTime;
        _teleportDirection = p->teleportDirection;
        stopFacing = p->stopFacing;
    } else {
        _teleportDirection = Direction::NONE;
        _teleportMoveTime = stateData.teleportTime;
        stopFacing = false;
        _parent->SetKI(_parent->KI() - stateData.kiCost);
    }
    // With a move time of 0.2 s the fighter reappears after 0.2 s and may leave after 0.28 s.
    _teleportEndTime = _teleportMoveTime + END_DELAY;
    _parent->PlayAnimation(AnimationIndex::TELEPORT);
    isDashed = false;
    _runStateTime = 0;
    _parent->PlaySound(SoundIndex::TELEPORT);
}

void TeleportState::ExcuseState() {
    // isDashed limits this to one run, so the fighter is not moved to the opponent again in the
    // closing part. Without an opponent it reappears where it stands.
    if (_runStateTime > _teleportMoveTime && !isDashed) {
        OnReappear();
        BaseCharacter* op = _parent->opponent.Get();
        if (op && op->moveHandler)
            _parent->transform().SetPosition(op->moveHandler->CalDashAtkPosition(_teleportDirection));
        if (stopFacing) {
            _parent->StopFacingEnemy();
        } else {
            _parent->UpdateFacingEnemy();
        }
        _parent->PlayAnimation(AnimationIndex::TELEPORT_END);
        isDashed = true;
    }
    _runStateTime += engine::Time::deltaTime;
}

void TeleportState::CheckNextState() {
    if (_runStateTime <= _teleportEndTime) return;
    if (_parent->queueState != StateID::NULL_STATE) {
        _parent->ChangeQueueState();
        // Still being current means the change did not happen; only then does the code go on to
        // idle.
        if (_parent->currentState != this) return;
        // The queued state is one this side lacks: drop it rather than stay here for good.
        _parent->ClearQueueState();
    }
    _parent->ChangeState(StateID::IDLE_STATE, nullptr);
}

} // namespace vaeloria
