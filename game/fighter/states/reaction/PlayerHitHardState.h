#pragma once
// The player's hard hit reaction: back to idle once the stun is over.
#include "game/fighter/states/reaction/HitHardState.h"

namespace vaeloria {

class PlayerControl;

class PlayerHitHardState : public HitHardState {
public:
    explicit PlayerHitHardState(PlayerControl* parent);

protected:
    void StunOver() override;

private:
    PlayerControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
