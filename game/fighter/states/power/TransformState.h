#pragma once
// TRANSFORM_STATE, shared by both sides: the fighter becomes its next form, inside a cut-in that freezes
// the opponent and every skill until the state exits.
//
// Timeline, in the state's own seconds: "Transform_Prepare" and the cut-in | 0.3 s the gathering effect
// (when the old form's autoEffect asks for it) | the old form's tranformWaitTime: the change of form (new
// definition, power row, rig, clips, effects, sounds), the new form's burst when its autoEffect is set,
// "Transform" | the new form's tranformEndTime: the end. Health is carried into the form and never drops
// to 0 there.
#include "game/data/CharacterInfo.h"
#include "game/fighter/BasicState.h"

namespace vaeloria {

class FighterControl;

class TransformState : public BasicState {
public:
    static constexpr float PRE_EFFECT_TIME = 0.3f; // seconds into the state the gathering effect shows
    static constexpr float DEV_NEED_KI = 20.0f;    // the player's threshold in developer mode

    bool isActiveCharge = false; // the form has changed
    float _runStateTime = 0;
    bool _preEffected = false;

    void EnterState(StateParamPtr runData) override;
    void ExcuseState() override;
    void ExitState() override;

protected:
    explicit TransformState(FighterControl* parent) : BasicState(StateID::TRANSFORM_STATE), _parent(parent) {}
    // The definition in force now: the old form's before the change, the new one's after.
    const ChargeEnergyData& Data() const;
    // On entry, after the cut-in started: the player's gauge.
    virtual void OnEnter() {}
    bool EndTimePassed() const { return _runStateTime > Data().tranformEndTime; }

    FighterControl* _parent;
};

} // namespace vaeloria
