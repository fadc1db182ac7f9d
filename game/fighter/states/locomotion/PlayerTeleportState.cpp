/*
 * Adds a ki warning and a battle-wide flag to the shared teleport. OnReappear raises the flag and
 * ExitState clears it, even if the state is left before the fighter reappears.
 */
#include "game/fighter/states/locomotion/PlayerTeleportState.h"

#include "game/fighter/BattleContext.h"
#include "game/fighter/PlayerControl.h"

namespace vaeloria {

PlayerTeleportState::PlayerTeleportState(PlayerControl* parent) : TeleportState(parent) {}

bool PlayerTeleportState::CanEnterState() {
    if (_parent->KI() < stateData.kiCost) BattleContext::Current().WarnLowKi(false);
    return TeleportState::CanEnterState();
}

void PlayerTeleportState::OnReappear() {
    BattleContext::Current().PlayerTeleport() = true;
}

void PlayerTeleportState::ExitState() {
    BattleContext::Current().PlayerTeleport() = false;
}

} // namespace vaeloria
