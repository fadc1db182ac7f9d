/*
 * Completes the bot's task at the finisher's end; the shared state changes to idle right after, so
 * OnEnd does not.
 */
#include "game/fighter/states/special/NPCSpecialCombo1State.h"

#include "game/fighter/FighterBrain.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCSpecialCombo1State::NPCSpecialCombo1State(NpcControl* parent)
    : SpecialCombo1State(parent), _parent(parent) {}

void NPCSpecialCombo1State::OnEnd() {
    if (FighterBrain* bot = _parent->botControl.Get<FighterBrain>()) bot->CompleteTask();
}

} // namespace vaeloria
