#pragma once
#include "game/fighter/states/DeadStateBase.h"

namespace vaeloria {

class PlayerControl;

// The player's fighter lost.
class PlayerDeadState : public DeadStateBase {
public:
    explicit PlayerDeadState(PlayerControl* parent);
};

} // namespace vaeloria
