/*
 * Runs Physics2D overlap, ray and box queries against small scenes of box colliders and compares
 * the collider, distance, point and normal with values worked out by hand. Each test makes an
 * Engine first, because the physics world is a service of the engine: a new engine has none until
 * Physics2D asks for it. Boxes are then built with MakeBox, and the order of those calls matters,
 * since ties, overlap lists and outlines follow creation order. The boxes in a scene are placed so
 * that a wrong rule would pick another collider or another number.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

// Boxes are described with designated initializers that name only what differs from the defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace engine;

namespace {

// Designated initializers must follow declaration order, so moving a field here breaks the calls
// that name several of them.
struct BoxDesc {
    Vector2 position;
    Vector2 size{1, 1};
    // In degrees, counter-clockwise: 90 takes the corner (-0.5, -0.5) to (0.5, -0.5).
    float rotation = 0;
    int layer = 0;
    Transform* parent = nullptr;
    Vector2 offset;
};

// Creates an object with a collider and returns the collider, which the tests use as the box's
// identity. The tests never delete it; its life follows its game object.
BoxCollider2D* MakeBox(const char* name, const BoxDesc& d) {
    auto* go = GameObject::Create(name, d.parent);
    go->layer = d.layer;
    // The pose is local, so with a parent it is relative to that parent: position (2, 0.5) under a
    // body at (10, 0) lands at (12, 0.5).
    go->transform().localPosition = Vector3(d.position);
    go->transform().localRotation = d.rotation;
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = d.size;
    box->offset = d.offset;
    return box;
}

// Compares each axis separately. The default tolerance suits ray hits; the box cast test passes
// the wider 1e-3.
void ExpectNear(Vector2 actual, Vector2 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

// The diagonal of a unit square. A unit box turned 45° therefore reaches SQRT2 / 2, about 0.707,
// from its centre along each axis.
constexpr float SQRT2 = 1.41421356f;

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Overlaps
// ---------------------------------------------------------------------------------------------------------
TEST(PhysicsOverlapTest, RotatedBoxesAreTestedExactlyNotByBounds) {
    Engine engine;
    // A unit box turned 45°: a diamond with corners at (±√2/2, 0) and (0, ±√2/2).
    BoxCollider2D* diamond = MakeBox("diamond", {.position = {0, 0}, .rotation = 45});
    // The diamond's upper-right edge is the line x + y = 0.707. A square at (0.9, 0.9) has its
    // near corner at (0.4, 0.4), sum 0.8, so it is outside; at (0.8, 0.8) the corner is (0.3,
    // 0.3), sum 0.6, inside. In the last case the centres are 0.75 * SQRT2 = 1.06 apart and the
    // two half widths add up to 1, which leaves a gap of 0.06. The first case shows that mere
    // touching counts as overlap.
    struct Case {
        const char* what;
        Vector2 center;
        float angle;
        bool overlaps;
    } cases[] = {
        {"45° boxes meeting corner to corner", {SQRT2, 0}, 45, true},
        {"45° boxes a hair apart at the corners", {SQRT2 + 0.01f, 0}, 45, false},
        {"bounds overlap but the square's corner stays outside the diamond's edge", {0.9f, 0.9f}, 0, false},
        {"square's corner crosses the diamond's edge", {0.8f, 0.8f}, 0, true},
        {"square turned so its edge faces the diamond's edge, just apart", {0.75f, 0.75f}, 45, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Physics2D::OverlapBox(c.center, {1, 1}, c.angle), c.overlaps ? diamond : nullptr);
    }
}

TEST(PhysicsOverlapTest, NonAllocReturnsCreationOrderAndTruncates) {
    Engine engine;
    // The x positions 3, -3, 0 are out of order on purpose, so a list sorted by position could not
    // pass for one in creation order.
    BoxCollider2D* a = MakeBox("a", {.position = {3, 0}});
    BoxCollider2D* b = MakeBox("b", {.position = {-3, 0}});
    BoxCollider2D* c = MakeBox("c", {.position = {0, 0}});
    MakeBox("far", {.position = {50, 0}});

    BoxCollider2D* results[8] = {};
    // The query box spans x from -3.5 to 3.5 and so covers a, b and c; the fourth box begins at
    // 49.5.
    ASSERT_EQ(Physics2D::OverlapBoxNonAlloc({0, 0}, {7, 1}, 0, LayerMask::ALL, results, 8), 3);
    EXPECT_EQ(results[0], a);
    EXPECT_EQ(results[1], b);
    EXPECT_EQ(results[2], c);
    // With room for two, the return value is the number written, not the three boxes that match.
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({0, 0}, {7, 1}, 0, LayerMask::ALL, results, 2), 2);
    EXPECT_EQ(results[1], b) << "truncation keeps the earliest created";
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {7, 1}, 0), (std::vector<BoxCollider2D*>{a, b, c}));
    // The single-result form follows the same rule and returns the earliest created match.
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {7, 1}, 0), a);
}

TEST(PhysicsOverlapTest, PointIncludesEdgesAndPrefersEarliestCreated) {
    Engine engine;
    BoxCollider2D* first = MakeBox("first", {.position = {0, 0}, .size = {2, 2}});
    BoxCollider2D* second = MakeBox("second", {.position = {1, 0}, .size = {2, 2}});
    // The first box covers x from -1 to 1 and the second from 0 to 2, so (0.5, 0) lies in both and
    // creation order decides.
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0}), first);
    // (1, 1) is a corner of the first box and also lies on the top edge of the second, so this
    // checks the tie rule on borders too.
    EXPECT_EQ(Physics2D::OverlapPoint({1.0f, 1.0f}), first) << "a corner counts";
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), second);
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0}), nullptr);
}

TEST(PhysicsOverlapTest, BadQueryBoxLogsAndFindsNothing) {
    Engine engine;
    MakeBox("a", {});
    LogCapture log;
    // A query box with zero width is refused with a log line, even though its centre lies inside
    // the collider.
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {0, 1}, 0), nullptr);
    EXPECT_TRUE(log.Contains("positive size"));
}

// ---------------------------------------------------------------------------------------------------------
// Transforms: mirroring, moves within a frame, zero area
// ---------------------------------------------------------------------------------------------------------
TEST(PhysicsTransformTest, MirroredBodyMirrorsTheBoxOffset) {
    // The box sits 2 units in front of the body (offset on the body's own collider, or a child hitbox).
    for (bool onChild : {false, true}) {
        // Both variants describe the same geometry, a unit box at (12, 0.5), so the same checks
        // serve for the two ways of placing it.
        SCOPED_TRACE(onChild ? "hitbox on a child" : "offset on the body's collider");
        Engine engine;
        auto* body = GameObject::Create("body");
        body->transform().localPosition = {10, 0, 0};
        BoxCollider2D* box = onChild
                                 ? MakeBox("hitbox", {.position = {2, 0.5f}, .parent = &body->transform()})
                                 : body->AddComponent<BoxCollider2D>();
        if (!onChild) box->offset = {2, 0.5f};

        EXPECT_EQ(Physics2D::OverlapPoint({12, 0.5f}), box);
        EXPECT_EQ(Physics2D::OverlapPoint({8, 0.5f}), nullptr);

        // The mirror line runs through the body's origin at x = 10, so the box centre goes from 10
        // + 2 to 10 - 2 = 8.
        body->transform().localScale = {-1, 1, 1};
        EXPECT_EQ(Physics2D::OverlapPoint({12, 0.5f}), nullptr);
        EXPECT_EQ(Physics2D::OverlapPoint({8, 0.5f}), box);

        // The mirrored box still has outward normals: a ray from the left meets its left face.
        RaycastHit2D hit = Physics2D::Raycast({0, 0.5f}, {1, 0});
        ASSERT_TRUE(hit);
        // The mirrored unit box spans x from 7.5 to 8.5, and the ray along y = 0.5 meets the face
        // at 7.5.
        ExpectNear(hit.point, {7.5f, 0.5f});
        ExpectNear(hit.normal, {-1, 0});

        Vector2 corners[4];
        box->GetWorldCorners(corners);
        // Two edges leaving corner 0, towards its next and its previous corner. Their cross
        // product is positive for counter-clockwise order; a plain mirror of the corners would
        // reverse the order and make it negative.
        Vector2 u = corners[1] - corners[0], v = corners[3] - corners[0];
        EXPECT_GT(u.x * v.y - u.y * v.x, 0) << "corners stay counter-clockwise under a mirror";
    }
}

TEST(PhysicsTransformTest, QueriesSeeMovesMadeEarlierInTheSameFrame) {
    Engine engine;
    auto* root = GameObject::Create("root");
    BoxCollider2D* box = MakeBox("box", {.position = {5, 0}, .size = {2, 2}, .parent = &root->transform()});
    // The box is 2 wide and centred at x = 5, so its left face is at 4. The later distances follow
    // the same way from the centre and half the width.
    EXPECT_FLOAT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).distance, 4.0f);

    box->transform().localPosition = {8, 0, 0};
    EXPECT_FLOAT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).distance, 7.0f) << "own transform moved";

    // The local x of 8 under a parent at -2 gives a world centre of 6 and a face at 5. Only the
    // parent was touched, so the collider must notice changes higher up the hierarchy.
    root->transform().localPosition = {-2, 0, 0};
    EXPECT_FLOAT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).distance, 5.0f) << "parent moved";

    // Still centred at 6 but now 4 wide, so the face moves to 6 - 2 = 4 without a transform
    // change.
    box->size = {4, 2};
    EXPECT_FLOAT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).distance, 4.0f) << "size changed";

    // Detaching has to turn the local x from 8 into 6; keeping the old local value would put the
    // face at 6 instead of 4.
    box->transform().SetParent(nullptr);
    EXPECT_FLOAT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).distance, 4.0f) << "reparenting keeps the world pose";
    root->transform().localPosition = {100, 0, 0};
    EXPECT_FLOAT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).distance, 4.0f) << "old parent no longer carries it";

    // A teleport far past the tree's fattened bounds must re-insert the proxy, not just pass the check.
    box->transform().localPosition = {0, 500, 0};
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));
    // The miss above would also come from a box that got lost, so this confirms that it can be
    // found at its new place.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 500}), box);
}

TEST(PhysicsTransformTest, WithoutAutoSyncPosesRefreshPerFrameOrOnDemand) {
    Engine engine;
    BoxCollider2D* box = MakeBox("box", {.position = {5, 0}, .size = {2, 2}});
    // This query runs with auto sync still on, which fixes the pose that the stale check below
    // expects.
    EXPECT_FLOAT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).distance, 4.0f);
    Physics2D::SetAutoSyncTransforms(false);
    box->transform().localPosition = {8, 0, 0};
    EXPECT_FLOAT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).distance, 4.0f) << "stale until synced";
    Physics2D::SyncTransforms();
    EXPECT_FLOAT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).distance, 7.0f);
    box->transform().localPosition = {9, 0, 0};
    // No explicit sync here: the step alone must pick up the move to x = 9, which puts the face at
    // 8.
    engine.Step();
    EXPECT_FLOAT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).distance, 8.0f) << "the frame start syncs";
}

TEST(PhysicsTransformTest, ZeroAreaBoxTakesNoPartUntilItGrowsBack) {
    Engine engine;
    BoxCollider2D* box = MakeBox("box", {.position = {5, 0}});
    // Zero scale on one axis leaves the box without area. It drops out of queries but stays
    // enabled, so restoring the scale is enough to bring it back.
    box->transform().localScale = {0, 1, 1};
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
    box->transform().localScale = {1, 1, 1};
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), box);

    LogCapture log;
    // A negative size is reported as an error, unlike a negative scale, which is a valid mirror.
    box->size = {-1, 1};
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
    EXPECT_TRUE(log.Contains("negative size"));
}

// ---------------------------------------------------------------------------------------------------------
// Ray casts
// ---------------------------------------------------------------------------------------------------------
TEST(PhysicsRaycastTest, HitPointNormalDistanceAndFraction) {
    Engine engine;
    BoxCollider2D* box = MakeBox("box", {.position = {5, 0}, .size = {2, 2}});
    MakeBox("turned", {.position = {-5, 0}, .size = {SQRT2, SQRT2}, .rotation = 45}); // corners at x = -4, -6
    // Distances are in world units whatever the length of the direction: with (0, -5) the hit from
    // y = 10 to the top face at y = 1 is 9 away, not 1.8. The slanted ray covers 3 units on each
    // axis to reach (4, 0), hence 3 * SQRT2.
    struct Case {
        const char* what;
        Vector2 origin, direction;
        float distance;
        Vector2 point, normal;
        float hitDistance;
    } cases[] = {
        {"left face", {0, 0}, {1, 0}, 10, {4, 0}, {-1, 0}, 4},
        {"top face, direction not unit", {5, 10}, {0, -5}, 20, {5, 1}, {0, 1}, 9},
        {"slanted onto the left face", {1, 3}, {1, -1}, 10, {4, 0}, {-1, 0}, 3 * SQRT2},
        // The turned box's upper-right edge runs from (-4, 0) to (-5, 1).
        {"edge of the turned box", {0, 0.5f}, {-1, 0}, 10, {-4.5f, 0.5f}, {SQRT2 / 2, SQRT2 / 2}, 4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance);
        ASSERT_TRUE(hit);
        ExpectNear(hit.point, c.point);
        ExpectNear(hit.normal, c.normal);
        EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4f);
        // The fraction is relative to the maximum distance of the cast: 4 out of 10 gives 0.4 for
        // the first case.
        EXPECT_NEAR(hit.fraction, c.hitDistance / c.distance, 1e-5f);
    }
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, box);
}

TEST(PhysicsRaycastTest, MissesAndStartingInside) {
    Engine engine;
    BoxCollider2D* box = MakeBox("box", {.position = {5, 0}, .size = {2, 2}});

    // The left face is at x = 4, so 3.9 stops short of it and 4.0 below just touches. Together
    // they pin the end of the ray as inclusive.
    RaycastHit2D shortRay = Physics2D::Raycast({0, 0}, {1, 0}, 3.9f);
    EXPECT_FALSE(shortRay);
    EXPECT_EQ(shortRay.collider, nullptr);
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 4.0f)) << "a ray that just reaches the face hits";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 0.0f));

    // Documented rule: a ray that starts inside a box hits it at once, facing back along the ray.
    RaycastHit2D inside = Physics2D::Raycast({5.5f, 0.5f}, {0, 1});
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.collider, box);
    EXPECT_EQ(inside.distance, 0.0f);
    EXPECT_EQ(inside.fraction, 0.0f);
    ExpectNear(inside.point, {5.5f, 0.5f});
    ExpectNear(inside.normal, {0, -1});

    LogCapture log;
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
    EXPECT_TRUE(log.Contains("non-zero direction"));
}

TEST(PhysicsRaycastTest, NonAllocSortsByDistanceThenCreationOrder) {
    Engine engine;
    // Created in the order 9, 3, 6, so the expected order can only come from sorting by distance.
    BoxCollider2D* at9 = MakeBox("at9", {.position = {9, 0}});
    BoxCollider2D* at3 = MakeBox("at3", {.position = {3, 0}});
    BoxCollider2D* at6 = MakeBox("at6", {.position = {6, 0}});
    // Two boxes whose left faces line up: the ray meets both at distance 11.5, so creation order decides.
    BoxCollider2D* tieFirst = MakeBox("tieFirst", {.position = {12, 0.4f}});
    // The pair spans y from -0.1 to 0.9 and from -0.9 to 0.1, so the ray at y = 0 passes through
    // both.
    BoxCollider2D* tieSecond = MakeBox("tieSecond", {.position = {12, -0.4f}});
    MakeBox("offRay", {.position = {6, 5}});

    RaycastHit2D hits[8];
    ASSERT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {1, 0}, 20, LayerMask::ALL, hits, 8), 5);
    const BoxCollider2D* expected[] = {at3, at6, at9, tieFirst, tieSecond};
    const float distances[] = {2.5f, 5.5f, 8.5f, 11.5f, 11.5f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(hits[i].collider, expected[i]) << "hit " << i;
        EXPECT_NEAR(hits[i].distance, distances[i], 1e-4f) << "hit " << i;
    }
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 20).collider, at3);
    // Starting at x = 10 skips the box at 9, which ends at 9.5, and leaves the tied pair as the
    // nearest hits.
    EXPECT_EQ(Physics2D::Raycast({10, 0}, {1, 0}, 20).collider, tieFirst)
        << "closest-hit ties go the same way";

    // The buffer is filled with the nearest hits, not with the first ones created or found: at9
    // was created first and is dropped.
    EXPECT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {1, 0}, 20, LayerMask::ALL, hits, 2), 2);
    EXPECT_EQ(hits[0].collider, at3);
    EXPECT_EQ(hits[1].collider, at6) << "truncation keeps the nearest";

    std::vector<RaycastHit2D> all = Physics2D::RaycastAll({0, 0}, {1, 0}, 20);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[4].collider, tieSecond);
}

// ---------------------------------------------------------------------------------------------------------
// Filtering: layers, disabled colliders, inactive objects
// ---------------------------------------------------------------------------------------------------------
TEST(PhysicsFilterTest, LayerMasksSelectWhatIsHit) {
    Engine engine;
    BoxCollider2D* near = MakeBox("near", {.position = {3, 0}, .layer = 3});
    BoxCollider2D* far = MakeBox("far", {.position = {6, 0}, .layer = 8});

    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 20, LayerMask::ALL).collider, near);
    // The filter applies before the nearest hit is chosen, so the nearer box on layer 3 does not
    // block the one on layer 8.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 20, LayerMask::Bit(8)).collider, far);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 20, 0));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 20, LayerMask::Bit(4)));
    // The query spans x from 2 to 7 and overlaps both boxes; only the mask makes the answer
    // unique.
    EXPECT_EQ(Physics2D::OverlapBox({4.5f, 0}, {5, 1}, 0, LayerMask::Bit(8)), far);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}, LayerMask::Bit(8)), nullptr);
    EXPECT_EQ(Physics2D::BoxCast({0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 20, LayerMask::Bit(8)).collider, far);

    near->gameObject().layer = 8; // read at query time, no refresh needed
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 20, LayerMask::Bit(8)).collider, near);
}

TEST(PhysicsFilterTest, DisabledInactiveAndDestroyedCollidersAreIgnored) {
    Engine engine;
    auto* parent = GameObject::Create("parent");
    BoxCollider2D* child = MakeBox("child", {.position = {3, 0}, .parent = &parent->transform()});
    BoxCollider2D* back = MakeBox("back", {.position = {6, 0}});
    // Repeats the ray on each call, so every check sees the state at that moment.
    auto hitFirst = [] { return Physics2D::Raycast({0, 0}, {1, 0}, 20).collider; };
    ASSERT_EQ(hitFirst(), child);

    child->SetEnabled(false);
    EXPECT_EQ(hitFirst(), back);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
    child->SetEnabled(true);
    EXPECT_EQ(hitFirst(), child);

    parent->SetActive(false);
    EXPECT_EQ(hitFirst(), back) << "inactive in the hierarchy";
    parent->SetActive(true);
    EXPECT_EQ(hitFirst(), child);

    {
        // Inside a batch OnDisable is held back; the collider must still drop out at once.
        LifecycleBatch batch;
        parent->SetActive(false);
        EXPECT_EQ(hitFirst(), back);
    }

    Object::Destroy(&back->gameObject());
    engine.Step();
    // Null needs both changes: back is destroyed, and child is still out because its parent was
    // left inactive by the batch above.
    EXPECT_EQ(hitFirst(), nullptr) << "destroyed at the end of the frame";
}

// ---------------------------------------------------------------------------------------------------------
// Box casts
// ---------------------------------------------------------------------------------------------------------
TEST(PhysicsBoxCastTest, DistanceToFirstContact) {
    Engine engine;
    BoxCollider2D* wall = MakeBox("wall", {.position = {10, 0}, .size = {2, 2}}); // left face at x = 9
    // The wall's face is at x = 9 and a straight unit box leads by 0.5, so the sweep is 9 - 0.5 =
    // 8.5 and a limit of 8.4 misses. From 8.495 the leading side is at 8.995, 0.005 short of the
    // face. At y = 1.6 the box's underside is at 1.1, above the wall's top at 1.
    struct Case {
        const char* what;
        Vector2 center, size;
        float angle, distance;
        bool hits;
        float hitDistance;
    } cases[] = {
        {"square sweeps onto the face", {0, 0}, {1, 1}, 0, 20, true, 8.5f},
        {"45° square leads with its corner", {0, 0}, {1, 1}, 45, 20, true, 9 - SQRT2 / 2},
        {"too short to reach", {0, 0}, {1, 1}, 0, 8.4f, false, 0},
        {"starts a hair from the face", {8.495f, 0}, {1, 1}, 0, 20, true, 0.005f},
        {"starts overlapping", {8.8f, 0}, {1, 1}, 0, 20, true, 0},
        {"passes above", {0, 1.6f}, {1, 1}, 0, 20, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit2D hit = Physics2D::BoxCast(c.center, c.size, c.angle, {1, 0}, c.distance);
        ASSERT_EQ(bool(hit), c.hits);
        if (!c.hits) continue;
        EXPECT_EQ(hit.collider, wall);
        EXPECT_NEAR(hit.distance, c.hitDistance, 1e-3f);
        EXPECT_NEAR(hit.fraction, c.hitDistance / c.distance, 1e-4f);
        // Point and normal are checked only when the box had to travel; a cast that starts in
        // overlap has no first contact face.
        if (c.hitDistance > 0) {
            ExpectNear(hit.normal, {-1, 0}, 1e-3f);
            // Only x is compared, because a flat side meeting the wall touches along a whole
            // segment and no single y is the right one.
            EXPECT_NEAR(hit.point.x, 9.0f, 1e-3f);
        }
    }
}

TEST(PhysicsBoxCastTest, NearestColliderWinsAlongTheSweep) {
    Engine engine;
    MakeBox("far", {.position = {10, 0}, .size = {2, 2}});
    // A thin post off the centre line: a ray along y = 0 misses it, the swept box does not.
    BoxCollider2D* post = MakeBox("post", {.position = {5, 0.7f}, .size = {0.2f, 0.2f}});
    EXPECT_NE(Physics2D::Raycast({0, 0}, {1, 0}).collider, post);
    // The swept box reaches up to y = 0.8 and the post starts at 0.6. The post's left side is at
    // 4.9, so contact comes after 4.9 - 0.5 = 4.4, well before the wall-sized box at 8.5.
    RaycastHit2D hit = Physics2D::BoxCast({0, 0}, {1, 1.6f}, 0, {1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, post);
    EXPECT_NEAR(hit.distance, 4.4f, 1e-3f);
}

// ---------------------------------------------------------------------------------------------------------
// Debug outlines and the service
// ---------------------------------------------------------------------------------------------------------
TEST(PhysicsDebugTest, OutlinesListEveryCollidingBoxInCreationOrder) {
    Engine engine;
    BoxCollider2D* a = MakeBox("a", {.position = {1, 1}, .size = {2, 2}, .layer = 4});
    // Triggers are still listed; the flag is only passed on in the outline. The disabled box below
    // is the one left out.
    a->isTrigger = true;
    BoxCollider2D* b = MakeBox("b", {.position = {0, 0}, .rotation = 90});
    BoxCollider2D* off = MakeBox("off", {});
    off->SetEnabled(false);

    std::vector<ColliderOutline> outlines;
    Physics2D::GetColliderOutlines(outlines);
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_EQ(outlines[0].collider, a);
    EXPECT_EQ(outlines[0].layer, 4);
    EXPECT_TRUE(outlines[0].isTrigger);
    // Corner 0 is the local lower left and corner 2 the one opposite: centre (1, 1) with half size
    // 1 gives (0, 0) and (2, 2).
    ExpectNear(outlines[0].corners[0], {0, 0});
    ExpectNear(outlines[0].corners[2], {2, 2});
    EXPECT_EQ(outlines[1].collider, b);
    ExpectNear(outlines[1].corners[0], {0.5f, -0.5f}); // local (-½, -½) turned a quarter turn
}

TEST(PhysicsDebugTest, TryServiceFindsTheWorldMadeByService) {
    Engine engine;
    // TryService only looks and creates nothing, so this must run before the first Physics2D call
    // in the test.
    EXPECT_EQ(engine.TryService<PhysicsWorld>(), nullptr);
    PhysicsWorld& world = Physics2D::World();
    EXPECT_EQ(engine.TryService<PhysicsWorld>(), &world);
}
