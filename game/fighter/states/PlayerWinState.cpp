/*
 * Marks the match as won by setting the shared isWin flag when RecordResult runs.
 */
#include "game/fighter/states/PlayerWinState.h"

#include "game/fighter/PlayerControl.h"
#include "game/frame/GameManager.h"

namespace vaeloria {

PlayerWinState::PlayerWinState(PlayerControl* parent) : WinStateBase(parent) {}

void PlayerWinState::RecordResult() {
    GameManager::I()->isWin = true;
}

} // namespace vaeloria
