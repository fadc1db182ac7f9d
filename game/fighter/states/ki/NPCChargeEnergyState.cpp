/*
 * Fits the shared charge to a bot-driven fighter, which idles when entered at full ki.
 */
#include "game/fighter/states/ki/NPCChargeEnergyState.h"

#include "game/data/AnimationIndex.h"
#include "game/fighter/FighterBrain.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCChargeEnergyState::NPCChargeEnergyState(NpcControl* parent) : ChargeEnergyState(parent), _parent(parent) {}

void NPCChargeEnergyState::PlayFullKiClip() {
    _parent->PlayAnimation(AnimationIndex::IDLE);
}

void NPCChargeEnergyState::CheckNextState() {
    // The bot is told whether ki is full; without one, nothing here ends the charge.
    if (FighterBrain* bot = _parent->botControl.Get<FighterBrain>()) bot->ChargeEnergyStateThinking(isMaxKi);
}

} // namespace vaeloria
