#pragma once
// The NPC's ki blast: refused silently; from the end time on its bot is asked every frame what follows.
#include "game/fighter/states/ki/KiBlastState.h"

namespace vaeloria {

class NpcControl;

class NPCKiBlastState : public KiBlastState {
public:
    explicit NPCKiBlastState(NpcControl* parent);
    void CheckNextState() override;

private:
    NpcControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
