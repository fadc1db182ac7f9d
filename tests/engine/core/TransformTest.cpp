/*
 * Checks how local position, rotation and scale combine through a parent into world values, and
 * how world setters and reparenting convert back. Each test builds its own Engine first, then a
 * small hierarchy, and compares vectors within a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(TransformTest, ChildOfMirroredBodyMirrorsPositionAndRight) {
    Engine engine;
    auto* body = GameObject::Create("body");
    auto* hand = GameObject::Create("hand", &body->transform());
    body->transform().localPosition = {10, 0, 0};
    hand->transform().localPosition = {2, 1, 0};
    ExpectNear(hand->transform().position(), {12, 1, 0});
    ExpectNear(hand->transform().right(), {1, 0, 0});

    body->transform().localScale = {-1, 1, 1};
    // The parent's mirror flips the local offset: 10 + (-1 * 2) = 8.
    ExpectNear(hand->transform().position(), {8, 1, 0});
    ExpectNear(hand->transform().right(), {-1, 0, 0});
    // The body's own right ignores its own mirror, so set and get agree.
    ExpectNear(body->transform().right(), {1, 0, 0});
}

TEST(TransformTest, RotatedParentAndRightRoundTrip) {
    Engine engine;
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", &parent->transform());
    // Angles are in degrees, counter-clockwise: a quarter turn carries the child's offset (1, 0)
    // to (0, 1).
    parent->transform().localRotation = 90;
    child->transform().localPosition = {1, 0, 0};
    ExpectNear(child->transform().position(), {0, 1, 0});
    ExpectNear(child->transform().right(), {0, 1, 0});

    Vector3 dir = Vector3(1, 1, 0).Normalized();
    child->transform().SetRight(dir);
    ExpectNear(child->transform().right(), dir);
    child->transform().SetRight({0, 0, 0});
    // It is the local angle that becomes 0; the parent is still turned by 90.
    EXPECT_FLOAT_EQ(child->transform().localRotation, 0.0f) << "a zero direction means upright";

    child->transform().SetPosition({5, 5, 0});
    ExpectNear(child->transform().position(), {5, 5, 0});
    ExpectNear(child->transform().InverseTransformPoint(child->transform().position()), {0, 0, 0});
}

TEST(TransformTest, SetParentKeepsWorldPositionAndFollowsScene) {
    Engine engine;
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    a->transform().localPosition = {3, 4, 0};
    a->transform().localScale = {2, 2, 1};
    b->transform().localPosition = {5, 5, 0};
    b->transform().SetParent(&a->transform());
    ExpectNear(b->transform().position(), {5, 5, 0});
    // World position is kept by solving for the local one: (5 - 3) / 2 = 1 and (5 - 4) / 2 = 0.5.
    ExpectNear(b->transform().localPosition, {1, 0.5f, 0});
    EXPECT_EQ(a->transform().Find("b"), &b->transform());
    a->SetActive(false);
    EXPECT_FALSE(b->activeInHierarchy());
    // With false the local numbers are kept instead, so (1, 0.5) becomes the world position.
    // Leaving the inactive parent also makes b active again.
    b->transform().SetParent(nullptr, false);
    EXPECT_TRUE(b->activeInHierarchy());
    ExpectNear(b->transform().position(), {1, 0.5f, 0});
}
