#pragma once
// The NPC's counter attack: after the last strike its bot ends the task.
#include "game/fighter/states/melee/CounterATKState.h"

namespace vaeloria {

class NpcControl;

class NPCCounterATKState : public CounterATKState {
public:
    NPCCounterATKState(StateID id, NpcControl* parent);

protected:
    void OnFinished() override;

private:
    NpcControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
