#pragma once
// The NPC's strong-attack opener: free, always available; its bot picks when.
#include "game/fighter/states/melee/SuperAtkBeginState.h"

namespace vaeloria {

class NpcControl;

class NPCSuperAtkBeginState : public SuperAtkBeginState {
public:
    explicit NPCSuperAtkBeginState(NpcControl* parent);
};

} // namespace vaeloria
