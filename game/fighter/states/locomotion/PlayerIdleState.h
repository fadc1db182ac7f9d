#pragma once
// The player standing: faces the opponent and starts whatever the controls ask for, in a fixed order of
// precedence (block, charge, ki blast, attack, movement, dash, special, power-up or transformation).
#include "game/fighter/BasicState.h"

namespace vaeloria {

class PlayerControl;

class PlayerIdleState : public BasicState {
public:
    explicit PlayerIdleState(PlayerControl* parent) : BasicState(StateID::IDLE_STATE), _parent(parent) {}

    void EnterState(StateParamPtr runData) override;
    void ExcuseState() override;
    void CheckNextState() override;

private:
    PlayerControl* _parent;
};

} // namespace vaeloria
