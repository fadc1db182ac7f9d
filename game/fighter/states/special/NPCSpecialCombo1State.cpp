#include "game/fighter/states/special/NPCSpecialCombo1State.h"

#include "game/ai/BOTControl.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCSpecialCombo1State::NPCSpecialCombo1State(NpcControl* parent) : SpecialCombo1State(parent), _npc(parent) {}

void NPCSpecialCombo1State::OnEnd() {
    if (BOTControl* bot = _npc->botControl.Get()) bot->CompleteTask();
}

} // namespace vaeloria
