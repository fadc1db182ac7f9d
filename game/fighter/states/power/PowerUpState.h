#pragma once
// POWER_UP_STATE, shared by both sides: ki charged since the last step (addKiVol) buys the next row of the
// fighter's power table in its current form. The fighter holds its charge pose, the power-up aura rises and
// the stats change at the data's wait time; the state ends at its end time. The power-up does not pause the
// battle. The twins decide the threshold, when the aura and the change come, and what follows.
#include "game/data/CharacterInfo.h"
#include "game/fighter/BasicState.h"

namespace vaeloria {

class FighterControl;

class PowerUpState : public BasicState {
public:
    static constexpr float AURA_LEAD = 0.2f;    // seconds before the wait time the aura shows
    static constexpr float DEV_NEED_KI = 20.0f; // the player's threshold in developer mode

    bool isActiveCharge = false; // the power row has changed
    float _runStateTime = 0;

    void ExitState() override;

protected:
    explicit PowerUpState(FighterControl* parent) : BasicState(StateID::POWER_UP_STATE), _parent(parent) {}
    const ChargeEnergyData& Data() const;
    // Shows the aura and moves to the next power row (the "Charge_Repeat" clip plays on).
    void ShowAura(bool show);
    void LevelUp();

    FighterControl* _parent;
};

} // namespace vaeloria
