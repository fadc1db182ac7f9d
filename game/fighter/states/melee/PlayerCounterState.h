#pragma once
// The player's counter stance ends in the block when block is still held, else in idle. In developer mode
// the counter fires at once, without a blow to answer.
#include "game/fighter/states/melee/CounterState.h"

namespace vaeloria {

class PlayerControl;

class PlayerCounterState : public CounterState {
public:
    explicit PlayerCounterState(PlayerControl* parent);
    void EnterState(StateParamPtr runData) override;
    void CheckNextState() override;

private:
    PlayerControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
