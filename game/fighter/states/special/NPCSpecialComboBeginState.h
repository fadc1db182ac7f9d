#pragma once
// The NPC's special-combo opener: entered only with the ki for it, no warning.
#include "game/fighter/states/special/SpecialComboBeginState.h"

namespace vaeloria {

class NpcControl;

class NPCSpecialComboBeginState : public SpecialComboBeginState {
public:
    explicit NPCSpecialComboBeginState(NpcControl* parent);
    bool CanEnterState() override;
};

} // namespace vaeloria
