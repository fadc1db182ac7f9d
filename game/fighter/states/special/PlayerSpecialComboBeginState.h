#pragma once
// The player's special-combo opener: refused with the sounding low-ki warning when ki is short.
#include "game/fighter/states/special/SpecialComboBeginState.h"

namespace vaeloria {

class PlayerControl;

class PlayerSpecialComboBeginState : public SpecialComboBeginState {
public:
    explicit PlayerSpecialComboBeginState(PlayerControl* parent);
    bool CanEnterState() override;
};

} // namespace vaeloria
