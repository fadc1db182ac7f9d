#pragma once
// Walking and flying, shared by the player's and the NPC's move states: the velocity eases toward the
// wanted one (smoothedMovementFactor per second), the clip follows the direction, and dust puffs on the
// ground at most every 0.1 s forward or 0.2 s backward.
#include "engine/core/Math.h"
#include "game/fighter/BasicState.h"

namespace vaeloria {

class FighterControl;

class MoveState : public BasicState {
public:
    static constexpr float OP_HEIGHT_DRIFT_RANGE = 2.0f; // units above or below before drifting
    static constexpr float OP_HEIGHT_DRIFT = 0.2f;       // added to the vertical direction
    static constexpr float FORWARD_DUST_SECONDS = 0.1f;
    static constexpr float BACK_DUST_SECONDS = 0.2f;

    engine::Vector2 _velocity; // units per second
    float smoothedMovementFactor = 20;
    engine::Vector2 moveSpeed; // units per second at full deflection
    float timeSpamFX = 0;      // seconds until the next dust may appear (negative: now)

    void LoadConfigData() override;

protected:
    MoveState(FighterControl* parent, engine::Vector2 initialSpeed)
        : BasicState(StateID::MOVE_STATE), moveSpeed(initialSpeed), _parent(parent) {}

    // One frame of movement toward (moveX, moveY) (each in -1..1, the drift may push y a little past).
    void Drive(float moveX, float moveY);
    // The drift toward the opponent's height: +0.2 when it is more than 2 above, -0.2 when more than 2 below.
    float HeightDrift() const;
    bool Grounded() const;
    // Starts `hash` unless it is already playing, so a held direction does not restart its clip.
    void PlayClip(int hash);

    FighterControl* _parent;
};

} // namespace vaeloria
