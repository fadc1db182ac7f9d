#include "game/fighter/states/special/NPCSpecialCombo0State.h"

#include "game/ai/BOTControl.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCSpecialCombo0State::NPCSpecialCombo0State(NpcControl* parent) : SpecialCombo0State(parent), _npc(parent) {}

void NPCSpecialCombo0State::OnMissed() {
    if (BOTControl* bot = _npc->botControl.Get()) bot->CompleteTask();
}

} // namespace vaeloria
