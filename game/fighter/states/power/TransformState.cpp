/*
 * Carries a fighter through its change of form on one timer, with two flags that let the gathering
 * effect and the change each happen once per entry. Data() is looked up anew at each use because
 * TransformPower swaps the definition behind it halfway through.
 */
#include "game/fighter/states/power/TransformState.h"

#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/states/common/StateSpawn.h"

namespace vaeloria {

const ChargeEnergyData& TransformState::Data() const {
    return _parent->fighterData->chargeEnergyData;
}

void TransformState::EnterState(StateParamPtr) {
    _parent->PlayAnimation(AnimationIndex::TRANSFORM_PREPARE);
    _preEffected = isActiveCharge = false;
    _runStateTime = 0;
    StateSpawn::CutInStart(*_parent);
    // The hook runs before addKiVol is cleared, so an override still sees the charged ki.
    OnEnter();
    _parent->addKiVol = 0;
}

void TransformState::ExcuseState() {
    FighterEffectSpam* fx = _parent->effectSpam.Get();
    if (!_preEffected && _runStateTime > PRE_EFFECT_TIME) {
        _preEffected = true;
        if (fx && Data().autoEffect) fx->ShowTranformPre(true);
    }
    if (!isActiveCharge && _runStateTime > Data().tranformWaitTime) {
        isActiveCharge = true;
        _parent->TransformPower(); // from here on Data() is the new form's
        if (fx && Data().autoEffect) fx->ShowTranformFx();
        _parent->PlayAnimation(AnimationIndex::TRANSFORM);
        // Hidden whatever autoEffect says, since that flag now belongs to the new form and cannot
        // tell whether the old one showed the effect.
        if (fx) fx->ShowTranformPre(false);
    }
    _runStateTime += engine::Time::deltaTime;
}

void TransformState::ExitState() {
    // Cut short (the battle ended meanwhile): the gathering effect must not stay behind.
    if (!isActiveCharge)
        if (FighterEffectSpam* fx = _parent->effectSpam.Get()) fx->ShowTranformPre(false);
    // Pairs with CutInStart on entry, also when the state is cut short.
    StateSpawn::CutInEnd(*_parent);
}

} // namespace vaeloria
