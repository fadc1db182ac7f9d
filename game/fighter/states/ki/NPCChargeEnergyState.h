#pragma once
// The NPC charging ki; its bot decides when to stop and what follows.
#include "game/fighter/states/ki/ChargeEnergyState.h"

namespace vaeloria {

class NpcControl;

class NPCChargeEnergyState : public ChargeEnergyState {
public:
    explicit NPCChargeEnergyState(NpcControl* parent);

    void CheckNextState() override;

protected:
    void PlayFullKiClip() override;

private:
    NpcControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
