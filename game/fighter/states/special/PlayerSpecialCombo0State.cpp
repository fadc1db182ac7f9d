#include "game/fighter/states/special/PlayerSpecialCombo0State.h"

#include "game/battle/InGameManager.h"
#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerSpecialCombo0State::PlayerSpecialCombo0State(PlayerControl* parent) : SpecialCombo0State(parent) {}

void PlayerSpecialCombo0State::EnterState(StateParamPtr runData) {
    SpecialCombo0State::EnterState(std::move(runData));
    InGameManager::I()->player_teleport = true;
}

void PlayerSpecialCombo0State::ExitState() {
    InGameManager::I()->player_teleport = false;
}

} // namespace vaeloria
