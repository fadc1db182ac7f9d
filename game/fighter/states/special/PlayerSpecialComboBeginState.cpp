#include "game/fighter/states/special/PlayerSpecialComboBeginState.h"

#include "game/battle/InGameGUI.h"
#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerSpecialComboBeginState::PlayerSpecialComboBeginState(PlayerControl* parent)
    : SpecialComboBeginState(parent) {}

bool PlayerSpecialComboBeginState::CanEnterState() {
    if (_parent->KI() < stateData.kiCost) {
        InGameGUI::I()->warning_mana(true);
        return false;
    }
    return IsCombo();
}

} // namespace vaeloria
