/*
 * Gates the player's special skill and returns the player to idle after it. Short ki is refused
 * first, with a warning; a special of another type is refused silently.
 */
#include "game/fighter/states/special/PlayerSpecialSkillState.h"

#include "game/fighter/BattleContext.h"
#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerSpecialSkillState::PlayerSpecialSkillState(PlayerControl* parent) : SpecialSkillState(parent) {}

bool PlayerSpecialSkillState::CanEnterState() {
    if (_parent->KI() < stateData.kiCost) {
        BattleContext::Current().WarnLowKi(true);
        return false;
    }
    return IsNormal();
}

void PlayerSpecialSkillState::CheckNextState() {
    if (EndTimePassed()) _parent->ChangeState(StateID::IDLE_STATE, nullptr);
}

} // namespace vaeloria
