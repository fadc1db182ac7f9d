/*
 * Supplies the outcome for the shared win state, whose EnterState calls RecordResult before any
 * animation starts.
 */
#include "game/fighter/states/bout/PlayerWinState.h"

#include "game/fighter/PlayerControl.h"
#include "game/ui/GameManager.h"

namespace vaeloria {

PlayerWinState::PlayerWinState(PlayerControl* parent) : WinState(parent) {}

void PlayerWinState::RecordResult() {
    GameManager::I()->isWin = true;
}

} // namespace vaeloria
