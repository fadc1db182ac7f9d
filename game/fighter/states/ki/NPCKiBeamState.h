#pragma once
// The NPC's ki beam: 0.5 s quicker than the data (charge end and release) unless its bot asked for the
// full-length charge through changeKiBeamSpeed, which one use consumes. It aims at the opponent anew at
// the charge end, pushes in a struggle at random gaps of 0 to 0.4 s, and hands the end time to its bot.
#include "game/fighter/states/ki/KiBeamState.h"

namespace vaeloria {

class NpcControl;

class NPCKiBeamState : public KiBeamState {
public:
    static constexpr float QUICKER = 0.5f;      // seconds taken off the data's charge and release
    static constexpr float MAX_PUSH_GAP = 0.4f; // seconds

    explicit NPCKiBeamState(NpcControl* parent);

    float _pushUltimateMoveSpd = 0; // seconds to the next push; kept between beams
    float chargeTime = 0;
    float activeTime = 0;

    float ChargeTime() const override { return chargeTime; }
    float ActiveTime() const override { return activeTime; }
    void ExitState() override;

protected:
    void PrepareTimes() override;
    void OnChargeEnd() override;
    void Push(BaseSkill& beam, float dt) override;
    void EndAtEndTime() override;

private:
    NpcControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
