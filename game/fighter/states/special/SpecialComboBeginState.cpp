/*
 * Brings the fighter to the opponent by a rush or a teleport, then starts the combo's first blow.
 * ExcuseState does the moving and sets _isToEnemy on arrival, RefreshState only records a contact,
 * and CheckNextState turns either into a state change. EnterState resets these flags and chooses
 * the mode from the loaded config.
 */
#include "game/fighter/states/special/SpecialComboBeginState.h"

#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/BattleContext.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/FighterMoveController2D.h"

namespace vaeloria {

bool SpecialComboBeginState::IsCombo() const {
    return _parent->SpecialSkillType == SpecialSkillType::Combo;
}

void SpecialComboBeginState::LoadConfigData() {
    const bool combo =
        _parent->fighterData && _parent->fighterData->SpecialSkillType == SpecialSkillType::Combo;
    stateData = combo ? _parent->fighterData->SpecialComboBeginData : SpecialComboBeginData{};
}

void SpecialComboBeginState::EnterState(StateParamPtr) {
    _teleport = stateData.Teleport;
    // The cost is paid on entry and not given back if the rush is broken off; CanEnterState on
    // each side has checked that the ki covers it.
    _parent->SetKI(_parent->KI() - stateData.kiCost);
    _runStateTime = 0;
    _isDashed = _isToEnemy = _isHitOP = false;
    _parent->PlayAnimation(AnimationIndex::SPECIAL_COMBO_BEGIN);
    if (_teleport) BattleContext::Current().ShakeCamera(CameraShakeKind::SHORT);
    if (FighterEffectSpam* fx = _parent->effectSpam.Get()) fx->ShowSpecialComboFX(true);
}

void SpecialComboBeginState::RefreshState(StateParamPtr) {
    _isHitOP = true;
}

void SpecialComboBeginState::ExcuseState() {
    const float dt = engine::Time::deltaTime;
    if (_teleport) {
        if (_runStateTime > TELEPORT_DELAY && !_isDashed) {
            BaseCharacter* op = _parent->opponent.Get();
            FighterMoveController2D* opMove = op ? op->moveHandler.Get() : nullptr;
            if (opMove) _parent->transform().SetPosition(opMove->CalDashAtkPosition(Direction::RIGHT));
            _parent->UpdateFacingEnemy();
            // Set even when there was no opponent to jump to, so the state cannot wait here
            // forever.
            _isDashed = _isToEnemy = true;
            if (FighterEffectSpam* fx = _parent->effectSpam.Get()) fx->ShowSpecialComboFX(false);
        }
        _runStateTime += dt;
        // The teleport replaces the rush entirely, and only this branch advances the timer.
        return;
    }
    if (_isHitOP || _isToEnemy) return;
    engine::Vector3 d = _parent->GetAtkDirection();
    const float h = _parent->GetOpHight();
    if (h > HEIGHT_BAND) {
        // The direction is not normalised again: (1, 0) becomes (1, 0.2), so the rush speeds up
        // slightly from 500 to about 510 units/s.
        d.y += HEIGHT_DRIFT;
    } else if (h < -HEIGHT_BAND) {
        d.y -= HEIGHT_DRIFT;
    }
    if (FighterMoveController2D* m = _parent->moveHandler.Get())
        m->Move(engine::Vector2(d.x, d.y) * (_pushSpeed * dt));
    // Measured after the move, so the frame that closes the gap also counts as the arrival.
    if (_parent->GetOpDistance() < ARRIVE_DISTANCE) {
        _isToEnemy = true;
        if (FighterEffectSpam* fx = _parent->effectSpam.Get()) fx->ShowSpecialComboFX(false);
    }
    _parent->UpdateFacingEnemy();
}

void SpecialComboBeginState::CheckNextState() {
    if (_isHitOP) {
        _parent->ChangeQueueState();
        // The queued state may have taken over by now; going on would replace it with the first
        // blow.
        if (_parent->currentState != this) return;
        _isToEnemy = true; // nothing queued: the contact means the opener is there
    }
    if (_isToEnemy) _parent->ChangeState(StateID::SPECIAL_COMBO_0, nullptr);
}

void SpecialComboBeginState::ExitState() {
    if (!_isToEnemy)
        if (FighterEffectSpam* fx = _parent->effectSpam.Get()) fx->ShowSpecialComboFX(false);
}

} // namespace vaeloria
