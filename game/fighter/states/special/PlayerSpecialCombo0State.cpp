/*
 * Runs the shared first blow with the battle's PlayerTeleport flag raised from entry to exit.
 */
#include "game/fighter/states/special/PlayerSpecialCombo0State.h"

#include "game/fighter/BattleContext.h"
#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerSpecialCombo0State::PlayerSpecialCombo0State(PlayerControl* parent) : SpecialCombo0State(parent) {}

void PlayerSpecialCombo0State::EnterState(StateParamPtr runData) {
    SpecialCombo0State::EnterState(std::move(runData));
    BattleContext::Current().PlayerTeleport() = true;
}

void PlayerSpecialCombo0State::ExitState() {
    // SpecialCombo0State declares no ExitState, so there is no step of its to call here.
    BattleContext::Current().PlayerTeleport() = false;
}

} // namespace vaeloria
