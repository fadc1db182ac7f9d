/*
 * Adds one thing to the shared dead state: entering it hides the combo display.
 */
#include "game/fighter/states/NPCDeadState.h"

#include "game/fighter/InputGUIHandle.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCDeadState::NPCDeadState(NpcControl* parent) : DeadStateBase(parent) {}

void NPCDeadState::OnEnterSide() {
    InputGUIHandle::I()->HideCombo();
}

} // namespace vaeloria
