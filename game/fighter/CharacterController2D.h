#pragma once
// A stand-alone walker for test stages and toys, apart from the fighters (which move through
// FighterMoveController2D): a small body of its own with velocity and gravity, resting on the stage's ground
// line when there is a MapInfo. Horizontal speed follows the "Horizontal" axis; "Jump" kicks it upward once
// while it is grounded. Units: world units and seconds.
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace vaeloria {

class CharacterController2D : public engine::Component {
public:
    float m_MaxSpeed = 5;  // units per second at full stick
    float m_JumpForce = 5; // upward impulse of a jump, units per second given to a unit mass
    float gravity = 9.81f; // units per second squared
    float mass = 1;
    engine::Vector2 velocity; // the body's velocity, units per second
    bool m_Jump = false;      // a jump was asked for and not yet applied
    bool m_Grounded = false;

    void Update() override;
    // One physics step of `dt` seconds (Update runs it with the fixed frame time).
    void Step(float dt);
};

} // namespace vaeloria
