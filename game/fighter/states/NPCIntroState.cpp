/*
 * Hands the NPC's control to the shared IntroState and adds nothing more.
 */
#include "game/fighter/states/NPCIntroState.h"

#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCIntroState::NPCIntroState(NpcControl* parent) : IntroState(parent) {}

} // namespace vaeloria
