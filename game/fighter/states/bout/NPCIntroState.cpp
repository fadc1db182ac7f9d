/*
 * Hands the NPC's control to IntroState, which does all the work.
 */
#include "game/fighter/states/bout/NPCIntroState.h"

#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCIntroState::NPCIntroState(NpcControl* parent) : IntroState(parent) {}

} // namespace vaeloria
