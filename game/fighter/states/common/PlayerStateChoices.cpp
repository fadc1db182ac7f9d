/*
 * Turns two player buttons into state changes, asking CanEnterState before each ChangeState.
 */
#include "game/fighter/states/common/PlayerStateChoices.h"

#include "game/audio/AudioManager.h"
#include "game/fighter/PlayerControl.h"

namespace vaeloria {

void PlayerStateChoices::PowerUpOrTransform(PlayerControl* player) {
    // Power-up is asked first, so it wins when both are open; transformation is tried only after a
    // refusal.
    if (player->CanEnterState(StateID::POWER_UP_STATE)) {
        player->ChangeState(StateID::POWER_UP_STATE, nullptr);
    } else if (player->CanEnterState(StateID::TRANSFORM_STATE)) {
        player->ChangeState(StateID::TRANSFORM_STATE, nullptr);
    } else {
        AudioManager::I()->PlaySound(MenuSoundIndex::WARNING);
    }
}

bool PlayerStateChoices::Special(PlayerControl* player) {
    StateID target = player->SpecialSkillType == SpecialSkillType::Normal ? StateID::SPECIAL_SKILL_STATE
                                                                          : StateID::SPECIAL_COMBO_BEGIN;
    // A refused target is not swapped for the other kind: no state change is made and the caller
    // learns it from the false.
    if (!player->CanEnterState(target)) return false;
    player->ChangeState(target, nullptr);
    return true;
}

} // namespace vaeloria
