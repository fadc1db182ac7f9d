/*
 * Checks small math and time helpers against fixed numbers: vector rotation, moving a child along
 * one world axis, the whole seconds left in a day, and a random delay whose upper bound is left
 * out.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "game/frame/Extensions.h"

using namespace vaeloria;

TEST(ExtensionsTest, RotateDegreesTurnsCounterClockwise) {
    auto v = Vector2Extensions::RotateDegrees({1, 0}, 90);
    EXPECT_NEAR(v.x, 0, 1e-5);
    EXPECT_NEAR(v.y, 1, 1e-5);
    // With cos and sin of 45 degrees both 0.7071, x = (2 + 1) * 0.7071 and y = (1 - 2) * 0.7071.
    v = Vector2Extensions::RotateDegrees({2, 1}, -45);
    EXPECT_NEAR(v.x, 2.1213203f, 1e-5);
    EXPECT_NEAR(v.y, -0.7071068f, 1e-5);
}

TEST(ExtensionsTest, SetCoordinateKeepsTheOtherTwoInWorldSpace) {
    engine::Engine engine;
    auto* parent = engine::GameObject::Create("p");
    parent->transform().localPosition = {10, 5, 0};
    auto* child = engine::GameObject::Create("c", &parent->transform());
    child->transform().localPosition = {1, 2, 3};
    // The child starts at world (11, 7, 3), so keeping y at 7 rather than its local 2 shows that
    // world values are held.
    TransformExtensions::SetX(child->transform(), 0);
    EXPECT_EQ(child->transform().position(), engine::Vector3(0, 7, 3));
    TransformExtensions::SetY(child->transform(), -1);
    EXPECT_EQ(child->transform().position(), engine::Vector3(0, -1, 3));
}

TEST(ExtensionsTest, SecondsToEndOfDayDropTheFraction) {
    EXPECT_EQ(DateTimeHelper::SecondsToEndOfDay(0.0), 86399);
    EXPECT_EQ(DateTimeHelper::SecondsToEndOfDay(86399.5), 0);
    // 86399 minus the 43200 whole seconds elapsed; truncating after the subtraction would give
    // 43198.
    EXPECT_EQ(DateTimeHelper::SecondsToEndOfDay(43200.25), 43199);
    EXPECT_EQ(DateTimeHelper::SecondsToEndOfDay(86399.9995), 0)
        << "the last millisecond of a day is 0, not -1";
    int64_t left = DateTimeHelper::TimeEndOfDay();
    EXPECT_GE(left, 0);
    EXPECT_LT(left, 86400);
}

TEST(ExtensionsTest, DelayActionExcludesItsUpperBound) {
    engine::Engine engine({9, true});
    DelayAction d{3, 6};
    std::set<int> seen;
    for (int i = 0; i < 300; ++i)
        seen.insert(d.delay());
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
}
