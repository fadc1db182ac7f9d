#pragma once
// The player's strong attack: back to idle at its end time.
#include "game/fighter/states/melee/SuperAtkState.h"

namespace vaeloria {

class PlayerControl;

class PlayerSuperAtkState : public SuperAtkState {
public:
    explicit PlayerSuperAtkState(PlayerControl* parent);
    void CheckNextState() override;
};

} // namespace vaeloria
