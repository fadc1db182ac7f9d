#pragma once
#include "game/fighter/states/reaction/DeadState.h"

namespace vaeloria {

class PlayerControl;

// The player's fighter lost.
class PlayerDeadState : public DeadState {
public:
    explicit PlayerDeadState(PlayerControl* parent);
};

} // namespace vaeloria
