/*
 * Supplies the steps that both sides' power-ups time for themselves: aura, power row and clip.
 */
#include "game/fighter/states/power/PowerUpState.h"

#include "game/data/AnimationIndex.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/FighterEffectSpam.h"

namespace vaeloria {

const ChargeEnergyData& PowerUpState::Data() const {
    return _parent->fighterData->chargeEnergyData;
}

void PowerUpState::ShowAura(bool show) {
    if (FighterEffectSpam* fx = _parent->effectSpam.Get()) fx->ShowPowerUp(show);
}

void PowerUpState::LevelUp() {
    // Callers test this flag before calling, so it is what limits the change to one per entry.
    isActiveCharge = true;
    _parent->PowerUpLevel();
    _parent->PlayAnimation(AnimationIndex::CHARGE_REPEAT);
}

void PowerUpState::ExitState() {
    ShowAura(false);
}

} // namespace vaeloria
