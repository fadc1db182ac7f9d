#pragma once
// Keeps the two fighters' bodies from passing into each other. Moves stop attack lunges at the opponent's
// body, but walking, flying, reeling and teleporting next to someone do not, and two cut-out fighters drawn
// inside one another read as a glitch. Once per frame, after both have moved, fighters closer than
// MIN_DISTANCE across and overlapping in height are eased apart along x, each by half the overlap (the one
// with room takes all of it when the other stands at a wall), through their move controllers so the stage
// edges hold. Nothing is done before the fight, while either is down, or while either is mid-teleport.
#include "engine/core/Engine.h"

namespace vaeloria {

class BodySpacing : public engine::Component {
public:
    static constexpr float MIN_DISTANCE =
        64.0f; // world units between the two roots across; bodies are 56 wide
    static constexpr float HEIGHT_OVERLAP =
        120.0f;                         // roots nearer than this vertically overlap in the picture
    static constexpr float EASE = 0.5f; // share of the overlap removed per frame: a shove, not a snap

    void LateUpdate() override;
};

} // namespace vaeloria
