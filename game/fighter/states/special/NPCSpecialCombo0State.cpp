/*
 * Completes the bot's task when the first blow misses; the shared state calls this just before it
 * changes to idle.
 */
#include "game/fighter/states/special/NPCSpecialCombo0State.h"

#include "game/fighter/FighterBrain.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCSpecialCombo0State::NPCSpecialCombo0State(NpcControl* parent)
    : SpecialCombo0State(parent), _parent(parent) {}

void NPCSpecialCombo0State::OnMissed() {
    if (FighterBrain* bot = _parent->botControl.Get<FighterBrain>()) bot->CompleteTask();
}

} // namespace vaeloria
