#pragma once
// The player charging ki while the charge control is held; from the charge the ki beam, the strong attack,
// the counter stance and the teleport are one press away.
#include "game/fighter/states/ki/ChargeEnergyState.h"

namespace vaeloria {

class PlayerControl;

class PlayerChargeEnergyState : public ChargeEnergyState {
public:
    explicit PlayerChargeEnergyState(PlayerControl* parent);

    void CheckNextState() override;

protected:
    void PlayFullKiClip() override;
    void OnKiGained() override; // the transform button's gauge

private:
    PlayerControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
