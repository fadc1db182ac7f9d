#pragma once
// The collision-query world: every registered BoxCollider2D as a proxy in one Box2D dynamic AABB tree, and
// the queries run against it. No dynamics: shapes and queries only. Game code calls Physics2D; this service
// is what it forwards to (engine.Service<PhysicsWorld>()).
//
// Freshness: transforms are plain fields with no change signal, so before every query (autoSyncTransforms,
// the default) the world compares each collider's transform chain with the pose it cached and refreshes
// only the proxies that moved. A query right after moving an object therefore sees the new pose. With
// autoSyncTransforms off, poses refresh at the start of each frame and on SyncTransforms() only.
//
// Order: results are sorted by distance, then by collider creation order, so replays are exact. Overlap
// results have no distance and come in creation order.
//
// Masks are bit sets of layers (LayerMask::Bit). Boxes are closed: touching counts as overlapping.
// Directions need not be unit length; a zero direction is misuse (logged, no hit). Distances beyond
// MAX_DISTANCE are clamped, so an infinite ray is fine. The NonAlloc queries allocate nothing after warm-up.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/ColliderOutline.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class BoxCollider2D;

class PhysicsWorld : public EngineService {
public:
    static constexpr float MAX_DISTANCE = 1.0e6f; // world units

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    bool autoSyncTransforms = true;
    // Refreshes the proxies of colliders whose transform chain, size or offset changed since the last sync.
    void SyncTransforms();

    // Closest collider along the ray. A ray that starts inside (or on the edge of) a box hits it at
    // distance 0, with point = origin and normal = -direction.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t mask);
    // Every collider along the ray, nearest first; writes at most `max` hits and returns how many it wrote.
    int RaycastNonAlloc(Vector2 origin, Vector2 direction, float distance, uint32_t mask,
                        RaycastHit2D* results, int max);
    // First collider touched by a box of `size` (world units) turned by `angleDeg`, swept from `center`
    // along `direction` for `distance`. A collider the box overlaps at the start is hit at distance 0 with
    // point = center and normal = -direction. `point` is on the hit collider's surface.
    RaycastHit2D BoxCast(Vector2 center, Vector2 size, float angleDeg, Vector2 direction, float distance,
                         uint32_t mask);
    // The earliest-created collider overlapping the box, or null.
    BoxCollider2D* OverlapBox(Vector2 center, Vector2 size, float angleDeg, uint32_t mask);
    // Every collider overlapping the box, in creation order; at most `max`, returns how many it wrote.
    int OverlapBoxNonAlloc(Vector2 center, Vector2 size, float angleDeg, uint32_t mask,
                           BoxCollider2D** results, int max);
    // The earliest-created collider containing the point (edges included), or null.
    BoxCollider2D* OverlapPoint(Vector2 point, uint32_t mask);

    // Registered colliders (enabled, on active objects), including zero-area ones that take part in nothing.
    int colliderCount() const;
    // Replaces `out` with the world corners of every collider that takes part in queries, in creation
    // order (for the hitbox overlay). Reuses the vector's capacity.
    void GetColliderOutlines(std::vector<ColliderOutline>& out);

    // Called by BoxCollider2D on OnEnable / OnDisable.
    void Register(BoxCollider2D* collider);
    void Unregister(BoxCollider2D* collider);

private:
    struct State;
    void SyncIfAuto();
    Engine& _engine;
    int _hook = 0;
    std::unique_ptr<State> _state;
};

} // namespace engine
