#pragma once
// The NPC's teleport: the shared behaviour as it is (its bot queues what follows).
#include "game/fighter/states/locomotion/TeleportState.h"

namespace vaeloria {

class NpcControl;

class NPCTeleportState : public TeleportState {
public:
    explicit NPCTeleportState(NpcControl* parent);
};

} // namespace vaeloria
