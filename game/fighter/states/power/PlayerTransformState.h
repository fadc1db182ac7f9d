#pragma once
// The player's transformation: from the transform button once the form's power-up is taken and addKiVol
// reaches tranformNeedKi (20 in developer mode), into a next form the player owns. The gauge restarts at
// 0 %. Ends in charging when charge is held, else idle.
#include "game/fighter/states/power/TransformState.h"

namespace vaeloria {

class PlayerControl;

class PlayerTransformState : public TransformState {
public:
    explicit PlayerTransformState(PlayerControl* parent);

    float NeedKi() const;
    bool CanEnterState() override;
    void CheckNextState() override;

protected:
    void OnEnter() override;

private:
    PlayerControl* _player;
};

} // namespace vaeloria
