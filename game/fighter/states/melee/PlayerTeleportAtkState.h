#pragma once
// The player's teleport attack: the combo button, shown while ki allows another, chains the next one.
#include "game/fighter/states/melee/TeleportAtkState.h"

namespace vaeloria {

class PlayerControl;

class PlayerTeleportAtkState : public TeleportAtkState {
public:
    explicit PlayerTeleportAtkState(PlayerControl* parent);
    void EnterState(StateParamPtr runData) override;
    void CheckNextState() override;

private:
    PlayerControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
