#pragma once
#include "game/fighter/states/DeadStateBase.h"

namespace vaeloria {

class NpcControl;

// The NPC's fighter lost.
class NPCDeadState : public DeadStateBase {
public:
    explicit NPCDeadState(NpcControl* parent);

protected:
    void OnEnterSide() override; // the combo button goes away with the NPC
};

} // namespace vaeloria
