#pragma once
// The NPC walking or flying where its bot points it; it always drifts toward the opponent's height.
#include "game/fighter/states/locomotion/MoveState.h"

namespace vaeloria {

class NpcControl;

class NPCMoveState : public MoveState {
public:
    explicit NPCMoveState(NpcControl* parent);

    engine::Vector2 moveDirection; // the bot's direction, taken at each check for the next frame

    void EnterState(StateParamPtr runData) override;
    void ExcuseState() override;
    void CheckNextState() override;

private:
    NpcControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
