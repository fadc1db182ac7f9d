#pragma once
// The player's power-up: from the transform button once addKiVol reaches powerUpNeedKi (20 in developer
// mode). The gauge restarts at 0 % on entry; at the change it stays (at 0 %) only when a transformation is
// possible. The aura shows 0.2 s before the change. Ends in charging when charge is held, else idle.
#include "game/fighter/states/power/PowerUpState.h"

namespace vaeloria {

class PlayerControl;

class PlayerPowerUpState : public PowerUpState {
public:
    explicit PlayerPowerUpState(PlayerControl* parent);

    bool isActiveChargeEffect = false; // the aura is up

    // The ki the power-up asks of the player now.
    float NeedKi() const;
    bool CanEnterState() override;
    void EnterState(StateParamPtr runData) override;
    void ExcuseState() override;
    void CheckNextState() override;

private:
    PlayerControl* _player;
};

} // namespace vaeloria
