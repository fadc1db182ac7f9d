#pragma once
// HIT_NORMAL_STATE: the victim flinches or is knocked back along the blow and stays stunned for its
// stunTime. A further blow while reeling restarts the push.
#include "game/fighter/states/reaction/HitReactionState.h"

namespace vaeloria {

class HitNormalState : public HitReactionState {
public:
    explicit HitNormalState(FighterControl* parent) : HitReactionState(StateID::HIT_NORMAL_STATE, parent) {}

    // With a HitSatetParam: its blow and direction. Without: away from the opponent, the last blow's data.
    void EnterState(StateParamPtr runData) override;
    void RefreshState(StateParamPtr reloadData) override;
    void ExcuseState() override;
    void ExitState() override;

private:
    void Begin(const StateParamPtr& param);
};

} // namespace vaeloria
