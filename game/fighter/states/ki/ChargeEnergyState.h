#pragma once
// Charging ki, shared by both sides: a warm-up (pre-aura, then the aura and a camera shake), then ki flows
// in at the level's recovery speed until full. Every ki gained also counts toward the power-up and
// transformation (addKiVol, reset only by those states).
#include "game/fighter/BasicState.h"

namespace vaeloria {

class FighterControl;

class ChargeEnergyState : public BasicState {
public:
    static constexpr float PRE_AURA_SECONDS = 0.2f; // the pre-aura shows this long before the aura

    bool isActiveCharge = false;
    bool isActivePreChage = false;
    float waitTime = 0; // seconds of warm-up left
    bool isMaxKi = false;

    void EnterState(StateParamPtr runData) override;
    void ExcuseState() override;
    void ExitState() override;

protected:
    explicit ChargeEnergyState(FighterControl* parent)
        : BasicState(StateID::CHARGE_KI_STATE), _parent(parent) {}

    // Entered at full ki: which clip, if any, to play.
    virtual void PlayFullKiClip() = 0;
    // After ki was gained this frame (the player's transform gauge).
    virtual void OnKiGained() {}

    FighterControl* _parent;
};

} // namespace vaeloria
