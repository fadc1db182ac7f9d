#pragma once
// The player's guard, held as long as the block control is held.
#include "game/fighter/BasicState.h"

namespace vaeloria {

class PlayerControl;

class PlayerBlockState : public BasicState {
public:
    explicit PlayerBlockState(PlayerControl* parent) : BasicState(StateID::BLOCK_STATE), _parent(parent) {}

    void EnterState(StateParamPtr runData) override;
    // A blocked blow turns the guard toward the attacker.
    void RefreshState(StateParamPtr reloadData) override;
    void CheckNextState() override;

private:
    PlayerControl* _parent;
};

} // namespace vaeloria
