#include "game/fighter/states/locomotion/PlayerTeleportState.h"

#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerTeleportState::PlayerTeleportState(PlayerControl* parent) : TeleportState(parent) {}

bool PlayerTeleportState::CanEnterState() {
    if (_parent->KI() < stateData.kiCost) InGameGUI::I()->warning_mana(false);
    return TeleportState::CanEnterState();
}

void PlayerTeleportState::OnReappear() {
    InGameManager::I()->player_teleport = true;
}

void PlayerTeleportState::ExitState() {
    InGameManager::I()->player_teleport = false;
}

} // namespace vaeloria
