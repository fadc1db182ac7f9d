#include "game/fighter/states/special/PlayerSpecialSkillState.h"

#include "game/battle/InGameGUI.h"
#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerSpecialSkillState::PlayerSpecialSkillState(PlayerControl* parent) : SpecialSkillState(parent) {}

bool PlayerSpecialSkillState::CanEnterState() {
    if (_parent->KI() < stateData.kiCost) {
        InGameGUI::I()->warning_mana(true);
        return false;
    }
    return IsNormal();
}

void PlayerSpecialSkillState::CheckNextState() {
    if (EndTimePassed()) _parent->ChangeState(StateID::IDLE_STATE, nullptr);
}

} // namespace vaeloria
