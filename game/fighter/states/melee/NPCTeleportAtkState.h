#pragma once
// The NPC's teleport attack: after the charge time its bot is asked every frame whether to go on.
#include "game/fighter/states/melee/TeleportAtkState.h"

namespace vaeloria {

class NpcControl;

class NPCTeleportAtkState : public TeleportAtkState {
public:
    explicit NPCTeleportAtkState(NpcControl* parent);
    void CheckNextState() override;

private:
    NpcControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
