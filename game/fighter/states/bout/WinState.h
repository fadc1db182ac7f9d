#pragma once
// The winner's celebration, shared by both sides: records the result, then, once standing on the ground
// (falling there first if need be, under `gravity`), plays "Win" and tells the HUD it may go on.
#include "engine/core/Math.h"
#include "game/fighter/BasicState.h"

namespace vaeloria {

class FighterControl;

class WinState : public BasicState {
public:
    float gravity = 500;       // units per second squared
    engine::Vector2 _velocity; // units per second

    void EnterState(StateParamPtr runData) override;
    void ExcuseState() override;

protected:
    explicit WinState(FighterControl* parent) : BasicState(StateID::WIN_STATE), _parent(parent) {}
    // The battle's outcome, written before anything is shown.
    virtual void RecordResult() = 0;

    FighterControl* _parent;
    bool _landed = false;

private:
    void Land();
};

} // namespace vaeloria
