#pragma once
// The player's special skill: refused with the sounding low-ki warning when ki is short; idle at the end.
#include "game/fighter/states/special/SpecialSkillState.h"

namespace vaeloria {

class PlayerControl;

class PlayerSpecialSkillState : public SpecialSkillState {
public:
    explicit PlayerSpecialSkillState(PlayerControl* parent);
    bool CanEnterState() override;
    void CheckNextState() override;
};

} // namespace vaeloria
