#pragma once
// The NPC standing: faces the opponent; its bot decides what comes next.
#include "game/fighter/BasicState.h"

namespace vaeloria {

class NpcControl;

class NPCIdleState : public BasicState {
public:
    explicit NPCIdleState(NpcControl* parent) : BasicState(StateID::IDLE_STATE), _parent(parent) {}

    void EnterState(StateParamPtr runData) override;
    void ExcuseState() override;
    void CheckNextState() override;

private:
    NpcControl* _parent;
};

} // namespace vaeloria
