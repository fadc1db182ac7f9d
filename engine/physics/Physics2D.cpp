/*
 * Forwards each static query to the PhysicsWorld service of whichever engine is current, looked up
 * again on every call, so no state is held here. Masks, ordering and pose refresh are all handled
 * by that world. The two vector-returning queries add a step: they size a buffer, run the matching
 * NonAlloc query and trim the result.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld& Physics2D::World() {
    return Engine::Current().Service<PhysicsWorld>();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t mask) {
    return World().Raycast(origin, direction, distance, mask);
}

int Physics2D::RaycastNonAlloc(Vector2 origin, Vector2 direction, float distance, uint32_t mask,
                               RaycastHit2D* results, int max) {
    return World().RaycastNonAlloc(origin, direction, distance, mask, results, max);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                uint32_t mask) {
    // A collider yields at most one hit, so the registered count is a sufficient upper bound: with
    // 5 registered and 2 hit, the vector goes from 5 to 2. With none registered, max is 0 and the
    // query returns before touching the buffer.
    PhysicsWorld& world = World();
    std::vector<RaycastHit2D> hits(size_t(std::max(world.colliderCount(), 0)));
    hits.resize(
        size_t(world.RaycastNonAlloc(origin, direction, distance, mask, hits.data(), int(hits.size()))));
    return hits;
}

RaycastHit2D Physics2D::BoxCast(Vector2 center, Vector2 size, float angleDeg, Vector2 direction,
                                float distance, uint32_t mask) {
    return World().BoxCast(center, size, angleDeg, direction, distance, mask);
}

BoxCollider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angleDeg, uint32_t mask) {
    return World().OverlapBox(center, size, angleDeg, mask);
}

int Physics2D::OverlapBoxNonAlloc(Vector2 center, Vector2 size, float angleDeg, uint32_t mask,
                                  BoxCollider2D** results, int max) {
    return World().OverlapBoxNonAlloc(center, size, angleDeg, mask, results, max);
}

std::vector<BoxCollider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angleDeg,
                                                     uint32_t mask) {
    // Same bound as in RaycastAll: one slot per registered collider, so no overlap is cut off.
    PhysicsWorld& world = World();
    std::vector<BoxCollider2D*> hits(size_t(std::max(world.colliderCount(), 0)));
    hits.resize(
        size_t(world.OverlapBoxNonAlloc(center, size, angleDeg, mask, hits.data(), int(hits.size()))));
    return hits;
}

BoxCollider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t mask) {
    return World().OverlapPoint(point, mask);
}

void Physics2D::SyncTransforms() {
    World().SyncTransforms();
}
bool Physics2D::autoSyncTransforms() {
    return World().autoSyncTransforms;
}
void Physics2D::SetAutoSyncTransforms(bool on) {
    // Refreshes nothing by itself; after switching on, the next valid query does the sync.
    World().autoSyncTransforms = on;
}

void Physics2D::GetColliderOutlines(std::vector<ColliderOutline>& out) {
    World().GetColliderOutlines(out);
}

} // namespace engine
