#pragma once
// SUPER_ATK_BEGIN_STATE, shared by both sides: the lunge that opens a strong attack (or the next combo step
// of a step whose data asks for it). The follow-up is queued by whoever sends the fighter here; the first
// contact of the opener's blow (landed, blocked or countered) enters it, a miss ends in idle after the push
// row's time. A miss leaves the follow-up queued, so a later teleport (from charging) ends in it.
#include "engine/core/Math.h"
#include "game/data/ConfigRecords.h"
#include "game/fighter/BasicState.h"

namespace vaeloria {

class FighterControl;

class SuperAtkBeginState : public BasicState {
public:
    static constexpr float HEIGHT_BAND = 2.0f;  // units of height difference before the lunge bends
    static constexpr float HEIGHT_DRIFT = 0.2f; // added to the direction's y per frame outside the band

    float _runStateTime = 0;
    float _pushSpeed = 0; // units/s, decaying in proportion
    bool _isHitOP = false;
    PushData pushData;

    // Argument: a PushMoveSateParam naming the push row (callers pass SUPER_BEGIN_ATTACK); none reads NONE.
    void EnterState(StateParamPtr runData) override;
    // Any refresh is the opener's contact.
    void RefreshState(StateParamPtr reloadData) override;
    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;

protected:
    explicit SuperAtkBeginState(FighterControl* parent)
        : BasicState(StateID::SUPER_ATK_BEGIN_STATE), _parent(parent) {}

    FighterControl* _parent;
};

} // namespace vaeloria
