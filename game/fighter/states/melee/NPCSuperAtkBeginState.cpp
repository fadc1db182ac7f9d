/*
 * Builds the NPC's opener on the shared one and changes nothing in it.
 */
#include "game/fighter/states/melee/NPCSuperAtkBeginState.h"

#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCSuperAtkBeginState::NPCSuperAtkBeginState(NpcControl* parent) : SuperAtkBeginState(parent) {}

} // namespace vaeloria
