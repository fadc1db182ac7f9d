/*
 * Gates the player's combo opener: short ki is refused first, with a warning, then a special of
 * another type, silently.
 */
#include "game/fighter/states/special/PlayerSpecialComboBeginState.h"

#include "game/fighter/BattleContext.h"
#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerSpecialComboBeginState::PlayerSpecialComboBeginState(PlayerControl* parent)
    : SpecialComboBeginState(parent) {}

bool PlayerSpecialComboBeginState::CanEnterState() {
    if (_parent->KI() < stateData.kiCost) {
        BattleContext::Current().WarnLowKi(true);
        return false;
    }
    return IsCombo();
}

} // namespace vaeloria
