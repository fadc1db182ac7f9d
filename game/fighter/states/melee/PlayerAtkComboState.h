#pragma once
// The player's combo step: one attack press per step is kept and honoured once the step has run AtkDelay;
// after AtkDelay the other controls may cut the step short.
#include "game/fighter/states/melee/AtkComboState.h"

namespace vaeloria {

class PlayerControl;

class PlayerAtkComboState : public AtkComboState {
public:
    PlayerAtkComboState(StateID id, PlayerControl* parent);

    void EnterState(StateParamPtr runData) override;
    void CheckNextState() override;

    // 0: no press yet; 1: a press is waiting for AtkDelay; -1: this step's press was used.
    int attackBtnDown = 0;

private:
    PlayerControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
