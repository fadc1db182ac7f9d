/*
 * Checks that the static Random generator repeats its sequence for a given seed and keeps its
 * draws within bounds. Its state is global, so each test seeds it first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"

using namespace engine;

TEST(RandomTest, SameSeedSameSequenceAcrossAllDraws) {
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 200; ++i) {
            // Integers below 10000 convert to float exactly, so the vectors can be compared with
            // ==.
            out.push_back(float(Random::Range(0, 10000)));
            out.push_back(Random::Range(-3.0f, 3.0f));
            out.push_back(Random::value());
        }
        return out;
    };
    Random::InitState(42);
    auto a = draw();
    Random::InitState(42);
    auto b = draw();
    Random::InitState(43);
    auto c = draw();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(RandomTest, RangesRespectTheirBounds) {
    Random::InitState(7);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8) << "max is excluded for ints";
        sawMin |= v == 3;
        sawMaxMinusOne |= v == 7;
        float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    // Five possible values over 5000 draws make missing either end practically impossible.
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 100; ++i)
        EXPECT_LE(Random::insideUnitSphere().SqrMagnitude(), 1.0f);
}
