#pragma once
// The NPC's guard: held for at least the time its bot asks for; each blocked blow lets the bot extend it.
#include "game/fighter/BasicState.h"

namespace vaeloria {

class NpcControl;

class NPCBlockState : public BasicState {
public:
    explicit NPCBlockState(NpcControl* parent) : BasicState(StateID::BLOCK_STATE), _parent(parent) {}

    float blockTime = 0; // seconds of guard left

    void EnterState(StateParamPtr runData) override;
    void RefreshState(StateParamPtr reloadData) override;
    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;

private:
    NpcControl* _parent;
};

} // namespace vaeloria
