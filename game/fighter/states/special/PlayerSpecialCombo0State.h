#pragma once
// The player's first blow of the special combo: while it runs the battle counts the player as teleporting
// (the bot's melee choices hold back).
#include "game/fighter/states/special/SpecialCombo0State.h"

namespace vaeloria {

class PlayerControl;

class PlayerSpecialCombo0State : public SpecialCombo0State {
public:
    explicit PlayerSpecialCombo0State(PlayerControl* parent);
    void EnterState(StateParamPtr runData) override;
    void ExitState() override;
};

} // namespace vaeloria
