/*
 * Ends the NPC's last counter strike, which CounterATKState::CheckNextState reports through
 * OnFinished, by closing the bot's task.
 */
#include "game/fighter/states/melee/NPCCounterATKState.h"

#include "game/fighter/FighterBrain.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCCounterATKState::NPCCounterATKState(StateID id, NpcControl* parent)
    : CounterATKState(id, parent), _parent(parent) {}

void NPCCounterATKState::OnFinished() {
    if (FighterBrain* bot = _parent->botControl.Get<FighterBrain>()) {
        bot->EndCurrentTask();
    } else {
        // With no bot to move the fighter on, it goes idle.
        _parent->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

} // namespace vaeloria
