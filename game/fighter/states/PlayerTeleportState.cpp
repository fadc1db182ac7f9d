/*
 * Raises the shared player_teleport flag when the player reappears and lowers it on leaving the
 * state, even if no reappearance came first.
 */
#include "game/fighter/states/PlayerTeleportState.h"

#include "game/battle/InGameManager.h"
#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerTeleportState::PlayerTeleportState(PlayerControl* parent) : TeleportState(parent) {}

void PlayerTeleportState::OnReappear() {
    InGameManager::I()->player_teleport = true;
}

void PlayerTeleportState::ExitState() {
    InGameManager::I()->player_teleport = false;
}

} // namespace vaeloria
