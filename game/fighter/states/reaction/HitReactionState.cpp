/*
 * Holds the steps the hit reactions share: copying a blow's data with its push row, turning the
 * push direction, and ending the stun.
 */
#include "game/fighter/states/reaction/HitReactionState.h"

#include "game/fighter/FighterControl.h"
#include "game/fighter/states/common/StateMotion.h"

namespace vaeloria {

void HitReactionState::CheckNextState() {
    if (!_parent->IsDead() && _runStateTime > hitData.stunTime) StunOver();
}

bool HitReactionState::TakeHit(const StateParamPtr& param, engine::Vector3* atkDirection) {
    auto p = StateMotion::ParamAs<HitSatetParam>(param);
    if (!p || !p->hitData) return false;
    hitData = *p->hitData;
    movePushData = StateMotion::FindPushData(hitData.pushType);
    if (atkDirection) *atkDirection = p->atkDirection;
    return true;
}

void HitReactionState::TurnByPushDirection() {
    if (hitData.pushDirection == 0) return;
    // With pushDirection 30, a direction with x of 1 turns by 30 and one with x of -1 by -30; x of
    // 0 counts as rightward.
    hitDirection = StateMotion::Rotate(hitDirection,
                                       hitDirection.x < 0 ? -hitData.pushDirection : hitData.pushDirection);
}

} // namespace vaeloria
