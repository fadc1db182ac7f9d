/*
 * Hands the NPC's control to the shared SuperAtkBeginState, adding nothing more.
 */
#include "game/fighter/states/NPCSuperAtkBeginState.h"

#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCSuperAtkBeginState::NPCSuperAtkBeginState(NpcControl* parent) : SuperAtkBeginState(parent) {}

} // namespace vaeloria
