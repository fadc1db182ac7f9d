#pragma once
// Which stage edges a fighter touches this frame; recomputed from its position every frame.

namespace vaeloria {

struct CharacterCollisionState2D {
    bool right = false;
    bool left = false;
    bool above = false;
    bool below = false;
    bool becameGroundedThisFrame = false;
    bool wasGroundedLastFrame = false;

    bool HasCollision() const { return below || right || left || above; }
    // Clears the edge contacts; wasGroundedLastFrame is kept.
    void reset() { right = left = above = below = becameGroundedThisFrame = false; }
};

} // namespace vaeloria
