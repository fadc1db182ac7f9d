#pragma once
// The NPC's power-up: chosen by its bot once addKiVol reaches powerUpNeedKi. It keeps its addKiVol, so the
// ki charged before counts toward its transformation, and it changes rows 0.2 s earlier than the player,
// together with the aura. Its bot decides what follows the end time.
#include "game/fighter/states/power/PowerUpState.h"

namespace vaeloria {

class NpcControl;

class NPCPowerUpState : public PowerUpState {
public:
    explicit NPCPowerUpState(NpcControl* parent);

    bool CanEnterState() override;
    void EnterState(StateParamPtr runData) override;
    void ExcuseState() override;
    void CheckNextState() override;

private:
    NpcControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
