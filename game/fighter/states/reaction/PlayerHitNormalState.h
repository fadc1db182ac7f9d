#pragma once
// The player's normal hit reaction: back to idle once the stun is over.
#include "game/fighter/states/reaction/HitNormalState.h"

namespace vaeloria {

class PlayerControl;

class PlayerHitNormalState : public HitNormalState {
public:
    explicit PlayerHitNormalState(PlayerControl* parent);

protected:
    void StunOver() override;

private:
    PlayerControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
