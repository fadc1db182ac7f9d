#pragma once
// The player walking or flying with the stick; airborne, the flight drifts toward the opponent's height.
#include "game/fighter/states/locomotion/MoveState.h"

namespace vaeloria {

class PlayerControl;

class PlayerMoveState : public MoveState {
public:
    explicit PlayerMoveState(PlayerControl* parent);

    float opHight = 0; // the opponent's height above this fighter, last frame it was read

    void EnterState(StateParamPtr runData) override;
    void ExcuseState() override;
    void CheckNextState() override;

private:
    PlayerControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
