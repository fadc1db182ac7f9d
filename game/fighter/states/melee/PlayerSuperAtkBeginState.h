#pragma once
// The player's strong-attack opener: costs kiCost ki, spent even when the lunge misses; refused with the
// silent low-ki warning when short.
#include "game/fighter/states/melee/SuperAtkBeginState.h"

namespace vaeloria {

class PlayerControl;

class PlayerSuperAtkBeginState : public SuperAtkBeginState {
public:
    int kiCost = 10;

    explicit PlayerSuperAtkBeginState(PlayerControl* parent);
    bool CanEnterState() override;
    void EnterState(StateParamPtr runData) override;
};

} // namespace vaeloria
