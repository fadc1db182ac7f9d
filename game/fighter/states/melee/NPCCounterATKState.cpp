#include "game/fighter/states/melee/NPCCounterATKState.h"

#include "game/ai/BOTControl.h"
#include "game/fighter/NpcControl.h"

namespace vaeloria {

NPCCounterATKState::NPCCounterATKState(StateID id, NpcControl* parent)
    : CounterATKState(id, parent), _owner(parent) {}

void NPCCounterATKState::OnFinished() {
    if (BOTControl* bot = _owner->botControl.Get()) {
        bot->EndCurrentTask();
    } else {
        _owner->ChangeState(StateID::IDLE_STATE, nullptr);
    }
}

} // namespace vaeloria
