#pragma once
// The player's special-combo finisher: idle at the end, as the NPC's.
#include "game/fighter/states/special/SpecialCombo1State.h"

namespace vaeloria {

class PlayerControl;

class PlayerSpecialCombo1State : public SpecialCombo1State {
public:
    explicit PlayerSpecialCombo1State(PlayerControl* parent);
};

} // namespace vaeloria
