/*
 * Takes a fighter through warm-up, charging and full ki, with isActivePreChage, isActiveCharge and
 * isMaxKi marking how far it has come. ExcuseState advances these phases but makes no state change
 * itself, so the derived class decides when to leave.
 */
#include "game/fighter/states/ki/ChargeEnergyState.h"

#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/data/ConfigRecords.h"
#include "game/fighter/BattleContext.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/FighterMoveController2D.h"

namespace vaeloria {

void ChargeEnergyState::EnterState(StateParamPtr) {
    isMaxKi = false;
    if (!_parent->IsMaxKi()) {
        _parent->PlayAnimation(AnimationIndex::CHARGE);
        isActiveCharge = false;
        isActivePreChage = false;
        waitTime = _parent->fighterData->chargeEnergyData.waitTime;
    } else {
        isMaxKi = true;
        PlayFullKiClip();
    }
}

void ChargeEnergyState::ExcuseState() {
    float dt = engine::Time::deltaTime;
    FighterEffectSpam* fx = _parent->effectSpam.Get();
    if (!isMaxKi) {
        if (!isActiveCharge) {
            // With a waitTime of 1.0 the pre-aura appears once less than 0.2 s is left, and the
            // aura once the timer is below 0. A waitTime under 0.2 brings the pre-aura on the
            // first frame.
            if (!isActivePreChage && waitTime < PRE_AURA_SECONDS) {
                isActivePreChage = true;
                if (fx) fx->ShowPreAura();
            }
            if (waitTime < 0) {
                isActiveCharge = true;
                BattleContext::Current().ShakeCamera(CameraShakeKind::NORMAL);
                FighterMoveController2D* m = _parent->moveHandler.Get();
                if (fx) fx->ShowAura(true, !m || m->IsGrounded(), false);
            }
            // Counted down after the checks, and the gain sits in the other branch, so the frame
            // that starts the aura adds no ki yet.
            waitTime -= dt;
        } else if (!_parent->IsMaxKi()) {
            // A recovery speed of 50 over a 0.02 s frame gives 1 ki; without a power row the gain
            // is 0 and the bar does not fill.
            float gain = dt * (_parent->levelPowerInfo ? _parent->levelPowerInfo->KiRecoverSpeed : 0.0f);
            _parent->addKiVol += gain;
            _parent->SetKI(_parent->KI() + gain);
            OnKiGained();
            // Asked again after the gain, so the frame that fills the bar also ends the aura.
            // isMaxKi then stays true until the next entry.
            if (_parent->IsMaxKi()) {
                isMaxKi = true;
                if (fx) fx->ShowAura(false, true, false);
                _parent->PlayAnimation(AnimationIndex::IDLE);
            }
        }
    }
    _parent->UpdateFacingEnemy();
}

void ChargeEnergyState::ExitState() {
    if (FighterEffectSpam* fx = _parent->effectSpam.Get()) fx->ShowAura(false, true, false);
}

} // namespace vaeloria
