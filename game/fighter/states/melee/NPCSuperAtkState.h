#pragma once
// The NPC's strong attack: at its end time its bot decides what follows.
#include "game/fighter/states/melee/SuperAtkState.h"

namespace vaeloria {

class NpcControl;

class NPCSuperAtkState : public SuperAtkState {
public:
    explicit NPCSuperAtkState(NpcControl* parent);
    void CheckNextState() override;

private:
    NpcControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
