/*
 * Puts a ki price on the player's opener: CanEnterState checks it and EnterState takes it before
 * the shared entry runs.
 */
#include "game/fighter/states/melee/PlayerSuperAtkBeginState.h"

#include <algorithm>

#include "game/fighter/BattleContext.h"
#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerSuperAtkBeginState::PlayerSuperAtkBeginState(PlayerControl* parent) : SuperAtkBeginState(parent) {}

bool PlayerSuperAtkBeginState::CanEnterState() {
    // Exactly enough passes: at a cost of 10, 10 ki is accepted and 9.5 refused.
    if (_parent->KI() >= float(kiCost)) return true;
    BattleContext::Current().WarnLowKi(false);
    return false;
}

void PlayerSuperAtkBeginState::EnterState(StateParamPtr runData) {
    // Never below empty, whoever sent the fighter here without asking first.
    _parent->SetKI(std::max(0.0f, _parent->KI() - float(kiCost)));
    SuperAtkBeginState::EnterState(std::move(runData));
}

} // namespace vaeloria
