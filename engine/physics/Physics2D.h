#pragma once
// Static entry point for collision queries against the current engine's PhysicsWorld. See PhysicsWorld.h
// for the rules every query follows (freshness, ordering, masks, starting inside a box).
#include <cstdint>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/ColliderOutline.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class BoxCollider2D;
class PhysicsWorld;

class Physics2D {
public:
    static PhysicsWorld& World(); // the current engine's world, created on first use

    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = INFINITE_DISTANCE,
                                uint32_t mask = LayerMask::ALL);
    static int RaycastNonAlloc(Vector2 origin, Vector2 direction, float distance, uint32_t mask,
                               RaycastHit2D* results, int max);
    // Allocates its result: for tools and setup, not per-frame code.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = INFINITE_DISTANCE,
                                                uint32_t mask = LayerMask::ALL);

    static RaycastHit2D BoxCast(Vector2 center, Vector2 size, float angleDeg, Vector2 direction,
                                float distance = INFINITE_DISTANCE, uint32_t mask = LayerMask::ALL);

    static BoxCollider2D* OverlapBox(Vector2 center, Vector2 size, float angleDeg,
                                     uint32_t mask = LayerMask::ALL);
    static int OverlapBoxNonAlloc(Vector2 center, Vector2 size, float angleDeg, uint32_t mask,
                                  BoxCollider2D** results, int max);
    // Allocates its result: for tools and setup, not per-frame code.
    static std::vector<BoxCollider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angleDeg,
                                                     uint32_t mask = LayerMask::ALL);

    static BoxCollider2D* OverlapPoint(Vector2 point, uint32_t mask = LayerMask::ALL);

    static void SyncTransforms();
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool on);

    // World corners of every collider taking part in queries, creation order (hitbox overlay).
    static void GetColliderOutlines(std::vector<ColliderOutline>& out);

    static constexpr float INFINITE_DISTANCE = 1.0e30f; // clamped to PhysicsWorld::MAX_DISTANCE
};

} // namespace engine
