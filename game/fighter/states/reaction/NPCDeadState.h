#pragma once
#include "game/fighter/states/reaction/DeadState.h"

namespace vaeloria {

class NpcControl;

// The NPC's fighter lost.
class NPCDeadState : public DeadState {
public:
    explicit NPCDeadState(NpcControl* parent);

protected:
    void OnEnterSide() override; // the combo button goes away with the NPC
};

} // namespace vaeloria
