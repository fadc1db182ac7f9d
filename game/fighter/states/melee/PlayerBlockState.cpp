/*
 * Keeps the player's guard up and goes back to idle at the first check that finds block released.
 */
#include "game/fighter/states/melee/PlayerBlockState.h"

#include "game/data/AnimationIndex.h"
#include "game/fighter/PlayerControl.h"

namespace vaeloria {

void PlayerBlockState::EnterState(StateParamPtr) {
    _parent->PlaySound(SoundIndex::JUMP); // the guard's sound lives in this slot
    _parent->PlayAnimation(AnimationIndex::BLOCK);
}

void PlayerBlockState::RefreshState(StateParamPtr) {
    _parent->ForceFacingEnemy();
}

// There is no minimum time here, unlike the NPC's guard with its blockTime.
void PlayerBlockState::CheckNextState() {
    if (!_parent->inputCtr->blockHold) _parent->ChangeState(StateID::IDLE_STATE, nullptr);
}

} // namespace vaeloria
