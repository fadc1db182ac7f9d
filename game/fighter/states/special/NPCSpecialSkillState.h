#pragma once
// The NPC's special skill: entered only with the ki for it (no warning); its bot decides what follows.
#include "game/fighter/states/special/SpecialSkillState.h"

namespace vaeloria {

class NpcControl;

class NPCSpecialSkillState : public SpecialSkillState {
public:
    explicit NPCSpecialSkillState(NpcControl* parent);
    bool CanEnterState() override;
    void CheckNextState() override;

private:
    NpcControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
