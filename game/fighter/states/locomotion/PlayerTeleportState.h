#pragma once
// The player's teleport: the battle knows the player is teleporting from reappearing until the state ends.
#include "game/fighter/states/locomotion/TeleportState.h"

namespace vaeloria {

class PlayerControl;

class PlayerTeleportState : public TeleportState {
public:
    explicit PlayerTeleportState(PlayerControl* parent);
    // Short of ki: the silent low-ki warning, and no.
    bool CanEnterState() override;
    void ExitState() override;

protected:
    void OnReappear() override;
};

} // namespace vaeloria
