#pragma once
// HIT_HARD_STATE: the victim is thrown away from the opponent, bounces off walls and the ceiling, and lies
// on the ground once it lands. From entry until it lands (or the reaction ends) it can be teleport-attacked.
#include "game/fighter/states/reaction/HitReactionState.h"

namespace vaeloria {

class HitHardState : public HitReactionState {
public:
    explicit HitHardState(FighterControl* parent) : HitReactionState(StateID::HIT_HARD_STATE, parent) {}

    void EnterState(StateParamPtr runData) override;
    // A further blow: its data, thrown away from the opponent again (no turn), the timer restarts.
    void RefreshState(StateParamPtr reloadData) override;
    void ExcuseState() override;
    void ExitState() override;
};

} // namespace vaeloria
