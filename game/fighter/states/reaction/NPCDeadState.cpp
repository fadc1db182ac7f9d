/*
 * Adds one step for the NPC to the shared dead state: hiding the combo through InputGUIHandle.
 */
#include "game/fighter/states/reaction/NPCDeadState.h"

#include "game/fighter/InputGUIHandle.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCDeadState::NPCDeadState(NpcControl* parent) : DeadState(parent) {}

void NPCDeadState::OnEnterSide() {
    InputGUIHandle::I()->HideCombo();
}

} // namespace vaeloria
