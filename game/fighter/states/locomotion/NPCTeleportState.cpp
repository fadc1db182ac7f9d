/*
 * Hands the NPC to the shared teleport, which does everything else.
 */
#include "game/fighter/states/locomotion/NPCTeleportState.h"

#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCTeleportState::NPCTeleportState(NpcControl* parent) : TeleportState(parent) {}

} // namespace vaeloria
