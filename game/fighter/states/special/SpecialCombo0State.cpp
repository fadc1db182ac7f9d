/*
 * Runs the combo's first blow as a timed lunge and picks what follows. LoadConfigData must come
 * before EnterState, which takes its speed from the push row. Hit reports arrive through
 * RefreshState and set the flag that CheckNextState reads at the end.
 */
#include "game/fighter/states/special/SpecialCombo0State.h"

#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/FighterMoveController2D.h"
#include "game/fighter/states/common/StateMotion.h"

namespace vaeloria {

void SpecialCombo0State::LoadConfigData() {
    const bool combo =
        _parent->fighterData && _parent->fighterData->SpecialSkillType == SpecialSkillType::Combo;
    stateData = combo ? _parent->fighterData->SpecialComboBeginData : SpecialComboBeginData{};
    movePushData = StateMotion::FindPushData(PushType::NORMAL_ATTACK);
}

void SpecialCombo0State::EnterState(StateParamPtr) {
    _parent->PlayAnimation(AnimationIndex::SPECIAL_COMBO_0);
    _moveSpeed = movePushData.speed;
    engine::Vector3 d = _parent->GetAtkDirection();
    _moveDirection = {d.x, d.y};
    _isHitOP = false;
    _runStateTime = 0;
    _parent->UpdateFacingEnemy();
}

void SpecialCombo0State::RefreshState(StateParamPtr reloadData) {
    auto* hit = dynamic_cast<AtkStateParam*>(reloadData.get());
    // The cast also gives null for an empty parameter, so that is ignored as well.
    if (!hit) return;
    _isHitOP = hit->isHitOP;
    // A report renews the speed but not the timer: with pushTime 0.2, one at 0.15 leaves about
    // 0.05 s of lunge.
    _moveSpeed = movePushData.speed;
    engine::Vector3 d = _parent->GetAtkDirection();
    _moveDirection = {d.x, d.y};
}

void SpecialCombo0State::ExcuseState() {
    const float dt = engine::Time::deltaTime;
    if (_runStateTime < movePushData.pushTime) {
        if (FighterMoveController2D* m = _parent->moveHandler.Get())
            m->MoveATK(_moveDirection * (_moveSpeed * dt));
        _moveSpeed = StateMotion::LinearDecay(_moveSpeed, movePushData.friction, dt);
    }
    _runStateTime += dt;
}

void SpecialCombo0State::CheckNextState() {
    if (_runStateTime <= stateData.combo0Time) return;
    if (_isHitOP) {
        _parent->ChangeState(StateID::SPECIAL_COMBO_1, nullptr);
    } else {
        // Runs before the state change, so a bot's task is already complete when idle is entered.
        OnMissed();
        _parent->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

} // namespace vaeloria
