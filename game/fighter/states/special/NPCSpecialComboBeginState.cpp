/*
 * Gates the NPC's combo opener by special type and ki; ki equal to the cost is enough.
 */
#include "game/fighter/states/special/NPCSpecialComboBeginState.h"

#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCSpecialComboBeginState::NPCSpecialComboBeginState(NpcControl* parent) : SpecialComboBeginState(parent) {}

bool NPCSpecialComboBeginState::CanEnterState() {
    return IsCombo() && _parent->KI() >= stateData.kiCost;
}

} // namespace vaeloria
