#pragma once
// The NPC's combo step: once the step has run AtkDelay its bot decides, once, what follows.
#include "game/fighter/states/melee/AtkComboState.h"

namespace vaeloria {

class NpcControl;

class NPCAtkComboState : public AtkComboState {
public:
    NPCAtkComboState(StateID id, NpcControl* parent);

    void EnterState(StateParamPtr runData) override;
    void CheckNextState() override;

    bool isAiThinking = false; // the bot was asked in this step

private:
    NpcControl* _parent; // the same fighter as the shared base's _parent, as this side's type
};

} // namespace vaeloria
