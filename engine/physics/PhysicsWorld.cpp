#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <cassert>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"

namespace engine {

namespace {

// b2ShapeCast stops a skin (about b2_polygonRadius) short of contact; conservative advancement with exact
// distances closes that gap to this many world units.
constexpr float CAST_TOLERANCE = 2.0e-5f;
constexpr int CAST_REFINE_ITERATIONS = 12;
// Shapes closer than this at the start of a cast are inside b2ShapeCast's skin and need the refinement only.
constexpr float CAST_SKIN = 4.0f * b2_polygonRadius;

// The local pose of one transform in a collider's parent chain. Comparing these needs no trigonometry,
// which keeps the per-query freshness check cheap.
struct PoseKey {
    const Transform* transform;
    float px, py, rotation, sx, sy;
    bool operator==(const PoseKey&) const = default;
};

PoseKey KeyOf(const Transform* t) {
    return {t, t->localPosition.x, t->localPosition.y, t->localRotation, t->localScale.x, t->localScale.y};
}

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Fills `shape` with a convex quad given counter-clockwise world corners; zero skin radius so overlap
// tests are exact.
void SetQuad(b2PolygonShape& shape, const Vector2 corners[4]) {
    shape.m_count = 4;
    b2Vec2 centroid(0, 0);
    for (int i = 0; i < 4; ++i) {
        shape.m_vertices[i] = ToB2(corners[i]);
        centroid += shape.m_vertices[i];
    }
    shape.m_centroid = 0.25f * centroid;
    for (int i = 0; i < 4; ++i) {
        b2Vec2 edge = shape.m_vertices[(i + 1) % 4] - shape.m_vertices[i];
        b2Vec2 n = b2Cross(edge, 1.0f); // outward for counter-clockwise winding
        n.Normalize();
        shape.m_normals[i] = n;
    }
    shape.m_radius = 0.0f;
}

// A query box: world centre, full size, angle in degrees. False (and logged) for a non-positive size.
bool MakeQueryBox(b2PolygonShape& shape, Vector2 center, Vector2 size, float angleDeg, const char* query) {
    if (!(size.x > 0 && size.y > 0) || !Finite(center) || !std::isfinite(angleDeg)) {
        Log::Warning(std::string("[Physics2D] ") + query +
                     " needs a finite centre and a positive size; nothing is hit");
        return false;
    }
    shape.SetAsBox(0.5f * size.x, 0.5f * size.y, ToB2(center), angleDeg * DEG2RAD);
    shape.m_radius = 0.0f;
    return true;
}

template <class F> struct TreeQuery {
    F fn;
    bool QueryCallback(int32 proxy) { return fn(proxy); }
};
template <class F> struct TreeRay {
    F fn;
    float RayCastCallback(const b2RayCastInput& input, int32 proxy) { return fn(input, proxy); }
};

bool HitBefore(const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->creationOrder() < b.collider->creationOrder();
}

bool CreatedBefore(const BoxCollider2D* a, const BoxCollider2D* b) {
    return a->creationOrder() < b->creationOrder();
}

} // namespace

struct PhysicsWorld::State {
    struct Entry {
        BoxCollider2D* collider = nullptr;
        int32 proxy = b2_nullNode; // b2_nullNode while the box has zero area
        b2PolygonShape shape;      // world-space quad, identity transform
        Vector2 corners[4];
        Vector2 size, offset;
        std::vector<PoseKey> chain; // the collider's transform first, then each parent
        bool warnedSize = false;
    };

    b2DynamicTree tree;
    std::vector<Entry> entries; // unordered (swap-removed); creation order lives on the collider
    // Scratch reused by every query so the NonAlloc paths stop allocating once they have grown.
    std::vector<RaycastHit2D> hits;
    std::vector<BoxCollider2D*> colliders;
    // Chain buffers of unregistered colliders, handed to the next registration: effects and attack boxes
    // switch on and off all fight long, and their bookkeeping should not allocate each time.
    std::vector<std::vector<PoseKey>> spareChains;
    const b2Transform identity = [] {
        b2Transform t;
        t.SetIdentity();
        return t;
    }();

    Entry& EntryOf(int32 proxy) {
        auto* c = static_cast<BoxCollider2D*>(tree.GetUserData(proxy));
        return entries[size_t(c->_entry)];
    }

    static bool Takes(const Entry& e, uint32_t mask) {
        const BoxCollider2D* c = e.collider;
        // Registration follows OnEnable/OnDisable, but a deactivation inside a lifecycle batch delivers
        // OnDisable late; checking here keeps such a collider out in the meantime.
        return (mask & LayerMask::Bit(c->gameObject().layer)) != 0 && c->enabled() &&
               c->gameObject().activeInHierarchy();
    }

    // Updates the cached chain; true when anything that shapes the box changed.
    static bool PoseChanged(Entry& e) {
        const BoxCollider2D* c = e.collider;
        bool changed = !(e.size == c->size) || !(e.offset == c->offset);
        e.size = c->size;
        e.offset = c->offset;
        size_t depth = 0;
        for (const Transform* t = &c->transform(); t; t = t->parent(), ++depth) {
            PoseKey key = KeyOf(t);
            if (depth < e.chain.size()) {
                if (!(e.chain[depth] == key)) {
                    e.chain[depth] = key;
                    changed = true;
                }
            } else {
                e.chain.push_back(key);
                changed = true;
            }
        }
        if (depth != e.chain.size()) {
            e.chain.resize(depth);
            changed = true;
        }
        return changed;
    }

    void Rebuild(Entry& e) {
        BoxCollider2D* c = e.collider;
        if ((c->size.x < 0 || c->size.y < 0) && !e.warnedSize) {
            e.warnedSize = true;
            Log::Warning("[Physics2D] BoxCollider2D on '" + c->gameObject().name +
                         "' has a negative size; it takes part in no query");
        }
        c->GetWorldCorners(e.corners);
        // The world box is a parallelogram (a skewing parent may shear it); its area is one cross product.
        Vector2 u = e.corners[1] - e.corners[0], v = e.corners[3] - e.corners[0];
        float area = u.x * v.y - u.y * v.x;
        bool usable = c->size.x > 0 && c->size.y > 0 && area > 1e-12f;
        for (const Vector2& p : e.corners)
            usable = usable && Finite(p);
        if (!usable) {
            if (e.proxy != b2_nullNode) tree.DestroyProxy(e.proxy);
            e.proxy = b2_nullNode;
            return;
        }
        SetQuad(e.shape, e.corners);
        b2AABB aabb;
        e.shape.ComputeAABB(&aabb, identity, 0);
        if (e.proxy == b2_nullNode)
            e.proxy = tree.CreateProxy(aabb, c);
        else
            tree.MoveProxy(e.proxy, aabb, b2Vec2(0, 0));
    }

    // Exact ray test of one box; `input` is the whole ray (not the tree's clipped one) so equal-distance
    // hits are all found and the tie goes to creation order.
    bool RayHit(const Entry& e, const b2RayCastInput& input, Vector2 origin, Vector2 dir, float distance,
                RaycastHit2D& hit) const {
        if (e.shape.TestPoint(identity, input.p1)) {
            hit = {e.collider, origin, -dir, 0.0f, 0.0f};
            return true;
        }
        b2RayCastOutput out;
        if (!e.shape.RayCast(&out, input, identity, 0)) return false;
        hit.collider = e.collider;
        hit.fraction = out.fraction;
        hit.distance = out.fraction * distance;
        hit.point = origin + dir * hit.distance;
        hit.normal = FromB2(out.normal);
        return true;
    }

    // Sweeps `box` along `translation` against one collider. Fills fraction, point and normal on a hit.
    bool SweepHit(const Entry& e, const b2PolygonShape& box, b2Vec2 translation, RaycastHit2D& hit) const {
        b2ShapeCastInput in;
        in.proxyA.Set(&e.shape, 0);
        in.proxyB.Set(&box, 0);
        in.transformA = identity;
        in.transformB = identity;
        in.translationB = translation;
        b2ShapeCastOutput out;
        float t = 0.0f;
        b2Vec2 normal(0, 0);
        // False also when the shapes start within the cast's skin; the refinement below handles that case.
        bool cast = b2ShapeCast(&out, &in);
        if (cast) {
            t = out.lambda;
            normal = out.normal;
        }

        // Close the remaining skin with exact distances. The distance between two convex shapes is convex
        // along a straight sweep, so stepping by distance / closing speed never passes the contact.
        b2DistanceInput di;
        di.proxyA = in.proxyA;
        di.proxyB = in.proxyB;
        di.transformA = identity;
        di.useRadii = false;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput dout;
        for (int i = 0; i < CAST_REFINE_ITERATIONS; ++i) {
            di.transformB.Set(t * translation, 0.0f);
            b2Distance(&dout, &cache, &di);
            // No hit from the cast and nothing within its skin at the start: the sweep misses.
            if (i == 0 && !cast && dout.distance > CAST_SKIN) return false;
            if (dout.distance <= CAST_TOLERANCE) break;
            b2Vec2 n = (1.0f / dout.distance) * (dout.pointB - dout.pointA);
            float closing = -b2Dot(n, translation);
            if (closing <= 0.0f) return false; // moving apart or sliding past
            normal = n;
            t += dout.distance / closing;
            if (t > 1.0f) return false;
        }
        if (normal.LengthSquared() == 0.0f) return false;
        normal.Normalize();
        hit.collider = e.collider;
        hit.fraction = t;
        hit.point = FromB2(dout.pointA);
        hit.normal = FromB2(normal);
        return true;
    }
};

PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(engine), _state(std::make_unique<State>()) {
    _state->entries.reserve(64);
    _state->hits.reserve(64);
    _state->colliders.reserve(64);
    // Without auto sync, poses still refresh once a frame, before any Update can query.
    _hook = engine.AddPhaseHook(FramePhase::INPUT, [this] {
        if (!autoSyncTransforms) SyncTransforms();
    });
}

PhysicsWorld::~PhysicsWorld() {
    _engine.RemovePhaseHook(_hook);
    for (State::Entry& e : _state->entries) {
        e.collider->_world = nullptr;
        e.collider->_entry = -1;
    }
}

void PhysicsWorld::Register(BoxCollider2D* collider) {
    assert(collider);
    if (collider->_world == this) return;
    State& s = *_state;
    collider->_world = this;
    collider->_entry = int(s.entries.size());
    s.entries.emplace_back();
    State::Entry& e = s.entries.back();
    e.collider = collider;
    if (!s.spareChains.empty()) {
        e.chain = std::move(s.spareChains.back());
        e.chain.clear();
        s.spareChains.pop_back();
    }
    State::PoseChanged(e);
    s.Rebuild(e);
}

void PhysicsWorld::Unregister(BoxCollider2D* collider) {
    if (!collider || collider->_world != this) return;
    State& s = *_state;
    size_t index = size_t(collider->_entry);
    assert(index < s.entries.size() && s.entries[index].collider == collider);
    if (s.entries[index].proxy != b2_nullNode) s.tree.DestroyProxy(s.entries[index].proxy);
    s.spareChains.push_back(std::move(s.entries[index].chain));
    if (index + 1 != s.entries.size()) {
        s.entries[index] = std::move(s.entries.back());
        s.entries[index].collider->_entry = int(index);
    }
    s.entries.pop_back();
    collider->_world = nullptr;
    collider->_entry = -1;
}

void PhysicsWorld::SyncTransforms() {
    for (State::Entry& e : _state->entries)
        if (State::PoseChanged(e)) _state->Rebuild(e);
}

void PhysicsWorld::SyncIfAuto() {
    if (autoSyncTransforms) SyncTransforms();
}

int PhysicsWorld::colliderCount() const {
    return int(_state->entries.size());
}

namespace {
// Normalises a ray's direction and distance; false when the ray can hit nothing.
bool PrepareRay(Vector2 origin, Vector2& direction, float& distance, const char* query) {
    if (!(distance > 0.0f)) return false; // a zero-length (or NaN) ray hits nothing
    distance = std::min(distance, PhysicsWorld::MAX_DISTANCE);
    direction = direction.Normalized();
    if (direction == Vector2::zero() || !Finite(origin)) {
        Log::Warning(std::string("[Physics2D] ") + query +
                     " needs a finite origin and a non-zero direction; nothing is hit");
        return false;
    }
    return true;
}
} // namespace

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t mask) {
    RaycastHit2D best;
    if (!PrepareRay(origin, direction, distance, "Raycast")) return best;
    SyncIfAuto();
    State& s = *_state;
    b2RayCastInput input{ToB2(origin), ToB2(origin + direction * distance), 1.0f};
    auto visit = [&](const b2RayCastInput& clipped, int32 proxy) -> float {
        const State::Entry& e = s.EntryOf(proxy);
        RaycastHit2D hit;
        if (State::Takes(e, mask) && s.RayHit(e, input, origin, direction, distance, hit) &&
            (!best || HitBefore(hit, best)))
            best = hit;
        // Clip the tree walk to the best hit so far; a zero would end the walk early, before ties are seen.
        return best && best.fraction > 0.0f ? best.fraction : clipped.maxFraction;
    };
    TreeRay<decltype(visit)> cb{visit};
    s.tree.RayCast(&cb, input);
    return best;
}

int PhysicsWorld::RaycastNonAlloc(Vector2 origin, Vector2 direction, float distance, uint32_t mask,
                                  RaycastHit2D* results, int max) {
    if (max <= 0 || !PrepareRay(origin, direction, distance, "RaycastNonAlloc")) return 0;
    assert(results);
    SyncIfAuto();
    State& s = *_state;
    s.hits.clear();
    b2RayCastInput input{ToB2(origin), ToB2(origin + direction * distance), 1.0f};
    auto visit = [&](const b2RayCastInput&, int32 proxy) -> float {
        const State::Entry& e = s.EntryOf(proxy);
        RaycastHit2D hit;
        if (State::Takes(e, mask) && s.RayHit(e, input, origin, direction, distance, hit))
            s.hits.push_back(hit);
        return -1.0f; // keep walking the whole ray
    };
    TreeRay<decltype(visit)> cb{visit};
    s.tree.RayCast(&cb, input);
    std::sort(s.hits.begin(), s.hits.end(), HitBefore);
    int count = std::min(max, int(s.hits.size()));
    std::copy_n(s.hits.begin(), count, results);
    return count;
}

RaycastHit2D PhysicsWorld::BoxCast(Vector2 center, Vector2 size, float angleDeg, Vector2 direction,
                                   float distance, uint32_t mask) {
    RaycastHit2D best;
    b2PolygonShape box;
    if (!MakeQueryBox(box, center, size, angleDeg, "BoxCast")) return best;
    if (!(distance >= 0.0f)) return best;
    distance = std::min(distance, MAX_DISTANCE);
    direction = direction.Normalized();
    if (direction == Vector2::zero()) {
        Log::Warning("[Physics2D] BoxCast needs a non-zero direction; nothing is hit");
        return best;
    }
    SyncIfAuto();
    State& s = *_state;
    b2Vec2 translation = ToB2(direction * distance);
    b2AABB start, swept;
    box.ComputeAABB(&start, s.identity, 0);
    swept.lowerBound = b2Min(start.lowerBound, start.lowerBound + translation);
    swept.upperBound = b2Max(start.upperBound, start.upperBound + translation);

    auto visit = [&](int32 proxy) {
        const State::Entry& e = s.EntryOf(proxy);
        if (!State::Takes(e, mask)) return true;
        RaycastHit2D hit;
        if (b2TestOverlap(&e.shape, 0, &box, 0, s.identity, s.identity)) {
            hit = {e.collider, center, -direction, 0.0f, 0.0f};
        } else if (distance > 0.0f && s.SweepHit(e, box, translation, hit)) {
            hit.distance = hit.fraction * distance;
        } else {
            return true;
        }
        if (!best || HitBefore(hit, best)) best = hit;
        return true;
    };
    TreeQuery<decltype(visit)> cb{visit};
    s.tree.Query(&cb, swept);
    return best;
}

int PhysicsWorld::OverlapBoxNonAlloc(Vector2 center, Vector2 size, float angleDeg, uint32_t mask,
                                     BoxCollider2D** results, int max) {
    if (max <= 0) return 0;
    assert(results);
    b2PolygonShape box;
    if (!MakeQueryBox(box, center, size, angleDeg, "OverlapBox")) return 0;
    SyncIfAuto();
    State& s = *_state;
    s.colliders.clear();
    b2AABB aabb;
    box.ComputeAABB(&aabb, s.identity, 0);
    auto visit = [&](int32 proxy) {
        const State::Entry& e = s.EntryOf(proxy);
        // The tree only knows bounding boxes; rotated boxes whose bounds meet may still be apart.
        if (State::Takes(e, mask) && b2TestOverlap(&e.shape, 0, &box, 0, s.identity, s.identity))
            s.colliders.push_back(e.collider);
        return true;
    };
    TreeQuery<decltype(visit)> cb{visit};
    s.tree.Query(&cb, aabb);
    std::sort(s.colliders.begin(), s.colliders.end(), CreatedBefore);
    int count = std::min(max, int(s.colliders.size()));
    std::copy_n(s.colliders.begin(), count, results);
    return count;
}

BoxCollider2D* PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, float angleDeg, uint32_t mask) {
    BoxCollider2D* first = nullptr;
    // The non-alloc path already sorts; the scratch holds every overlap, so take its head.
    if (OverlapBoxNonAlloc(center, size, angleDeg, mask, &first, 1) == 0) return nullptr;
    return first;
}

BoxCollider2D* PhysicsWorld::OverlapPoint(Vector2 point, uint32_t mask) {
    if (!Finite(point)) {
        Log::Warning("[Physics2D] OverlapPoint needs a finite point; nothing is hit");
        return nullptr;
    }
    SyncIfAuto();
    State& s = *_state;
    BoxCollider2D* best = nullptr;
    b2AABB aabb;
    aabb.lowerBound = aabb.upperBound = ToB2(point);
    auto visit = [&](int32 proxy) {
        const State::Entry& e = s.EntryOf(proxy);
        if (State::Takes(e, mask) && e.shape.TestPoint(s.identity, ToB2(point)) &&
            (!best || CreatedBefore(e.collider, best)))
            best = e.collider;
        return true;
    };
    TreeQuery<decltype(visit)> cb{visit};
    s.tree.Query(&cb, aabb);
    return best;
}

void PhysicsWorld::GetColliderOutlines(std::vector<ColliderOutline>& out) {
    out.clear();
    SyncIfAuto();
    for (const State::Entry& e : _state->entries) {
        if (e.proxy == b2_nullNode || !State::Takes(e, LayerMask::ALL)) continue;
        ColliderOutline o;
        o.collider = e.collider;
        std::copy_n(e.corners, 4, o.corners);
        o.layer = e.collider->gameObject().layer;
        o.isTrigger = e.collider->isTrigger;
        out.push_back(o);
    }
    std::sort(out.begin(), out.end(), [](const ColliderOutline& a, const ColliderOutline& b) {
        return CreatedBefore(a.collider, b.collider);
    });
}

} // namespace engine
