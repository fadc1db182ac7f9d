#pragma once
// The loser, shared by both sides. Killed in the air it falls (gravity), knocked away from where it faced
// and slowing sideways (friction); on the ground it lies down once, and only then the opponent's win begins.
// The dead state has no successor.
#include "engine/core/Math.h"
#include "game/fighter/BasicState.h"

namespace vaeloria {

class FighterControl;

class DeadState : public BasicState {
public:
    static constexpr float KNOCK_SPEED = 500.0f; // units per second, sideways, when killed in the air

    float gravity = 900;       // units per second squared
    float friction = 300;      // units per second squared, sideways
    engine::Vector2 _velocity; // units per second
    bool startShowDeadOne = false;

    void EnterState(StateParamPtr runData) override;
    void ExcuseState() override;

protected:
    explicit DeadState(FighterControl* parent) : BasicState(StateID::DEAD_STATE), _parent(parent) {}
    virtual void OnEnterSide() {}

    FighterControl* _parent;

private:
    void Land();
    bool Grounded() const;
    bool _fell = false;
};

} // namespace vaeloria
