#pragma once
// Keeps the two fighters' bodies from passing into each other. Moves stop attack lunges at the opponent's
// body, but walking, flying, reeling and teleporting next to someone do not, and two cut-out fighters drawn
// inside one another read as a glitch. Once per frame, after both have moved and been posed, fighters whose
// hurt boxes ("BODY") overlap in height and come closer across than SPACING of their summed half widths are
// eased apart along x, each by half the overlap (the one with room takes all of it when the other stands at
// a wall), through their move controllers so the stage edges hold. The boxes are measured where the pose puts
// them (a lunge carries the hips, and the box with them, ahead of the root), and at their real size: a rig
// box is sized in rig units and scaled with its skin, so bodies differ in width from fighter to fighter.
// Nothing is done before the fight, while either is down, or while either is mid-teleport.
#include "engine/core/Engine.h"

namespace vaeloria {

class BodySpacing : public engine::Component {
public:
    static constexpr float SPACING = 0.9f; // share of the summed half widths kept between the box centres
    static constexpr float HEIGHT_SHARE = 0.8f; // boxes nearer than this share of their summed half heights
                                                // vertically overlap in the picture
    static constexpr float EASE = 0.5f;         // share of the overlap removed per frame: a shove, not a snap

    void LateUpdate() override;
};

} // namespace vaeloria
