#pragma once
// Moves a fighter by explicit displacements (fighters have no physics bodies): keeps it inside the stage
// rectangle of the stage's MapInfo, stops attack moves half a body short of the opponent, reports the stage
// edges it touches, and works out teleport destinations around its fighter.
//
// Units: world units of the stage; displacements are per call (per frame), velocity per second.
// Edge contacts are recomputed from the root's position every frame, paused or not, so they describe the
// position after the previous frame's moves.
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "game/fighter/CharacterCollisionState2D.h"
#include "game/frame/GameEnums.h"

namespace engine {
class BoxCollider2D;
}

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class MapInfo;

class FighterMoveController2D : public engine::Component {
public:
    // The fields templates may set (FighterMoveController2D.cpp).
    static void DeclareFields(engine::FieldBuilder<FighterMoveController2D>& fields);
    static constexpr float dashDistance = 200.0f;
    static constexpr float teleportWidth = 30.0f;
    static constexpr float FOOT_DEPTH = 20.0f; // the foot sits this far below the root, whatever the collider

    engine::Ref<MapInfo> mapInfo;                       // found on the object tagged "MAP" when created
    uint32_t EnemyMask = 0;                             // layers of the opponent's body; authored
    engine::Vector2 colliderSize{40, 80};               // (width, height) used for edge detection; authored
    engine::Ref<engine::BoxCollider2D> bodyBoxCollider; // on the child "BODY"; its size clamps moves
    engine::Ref<engine::Transform> _mTrans;
    engine::Ref<engine::Transform> _dashPoint; // "dashPoint", centre of teleport destinations
    CharacterCollisionState2D collisionState;
    engine::Vector2 velocity; // last displacement / frame time
    bool IsLive = true;

    void Awake() override;
    void Update() override;

    bool IsGrounded() const { return collisionState.below; }
    bool BecameGroundedThisFrame() const { return collisionState.becameGroundedThisFrame; }
    bool WasGroundedLastFrame() const { return collisionState.wasGroundedLastFrame; }
    bool HitWall() const { return collisionState.left || collisionState.right; }
    bool HitSky() const { return collisionState.above; }

    // Walk, fly, get pushed: clamped to the stage.
    void Move(engine::Vector2 deltaMovement);
    // Attack and dash moves toward the opponent: clamped to the stage and stopped half a body width short of
    // the opponent's body (a ray along the move against EnemyMask).
    void MoveATK(engine::Vector2 deltaMovement);
    // A shove from outside the fighter's own motion (bodies kept apart): clamped to the stage like Move, but
    // the fighter's velocity stays its own.
    void Nudge(engine::Vector2 deltaMovement);
    // A teleport destination next to THIS controller's fighter (the teleporter calls it on its target). A
    // spot more than 10 units under the ground falls back to the spot behind the target.
    engine::Vector3 CalDashAtkPosition(Direction dashDirection);
    // The point dashDistance away along `direction`, clamped to the stage.
    engine::Vector3 CalDashPosition(engine::Vector2 direction);
    // True when a fighter at `posi` would stand more than 10 units under the ground.
    bool CheckMapBelow(engine::Vector2 posi);

    // Refreshes the edge contacts from the current position (the per-frame step; tests may call it).
    void UpdateCollisionState();

private:
    MapInfo* Map();
    engine::Vector3 cal_posi(Direction dir);
    float HalfBodyWidth() const;
    float HalfBodyHeight() const;
    void Clamp(engine::Vector2& d);
    void ShortenAgainstOpponent(engine::Vector2& d);
    void Apply(engine::Vector2 d);
    bool _warnedNoMap = false;
};

} // namespace vaeloria
