// How the fight reads on phone screens: over the standard twenty autopilot-versus-bot battles (fixed seeds,
// so the figures are exact), the bodies stay clear of the HUD and the touch buttons and do not stand inside
// each other, at every screen shape we ship for; on a 16:9 screen the fighters stand at least 30 % of its
// height tall when the fight starts.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/sim/FramingProbe.h"

using namespace vaeloria;

namespace {
struct Shape {
    const char* name;
    engine::Vector2 px;
};
const Shape SHAPES[] = {
    {"4_3", {960, 720}},   {"16_9", {1280, 720}}, {"19_5_9", {1560, 720}},
    {"20_9", {1600, 720}}, {"21_9", {1680, 720}},
};

class FramingTest : public ::testing::TestWithParam<Shape> {};
} // namespace

TEST_P(FramingTest, BodiesStayClearOfTheHudAndOfEachOther) {
    const Shape& s = GetParam();
    const FramingFigures f = FramingProbe::MeasureBattles(20, s.px, 1);
    std::printf("[framing %s] %s\n", s.name, f.ToJson().c_str());
    ASSERT_GT(f.frames, 20 * 600) << "the battles ended before they were measured";
    EXPECT_LT(f.hudShare(), 0.03) << f.ToJson();
    EXPECT_LT(f.overlapShare(), 0.02) << f.ToJson();
    if (s.px.x * 9 == s.px.y * 16) {
        EXPECT_GE(f.startBodyHeight, 0.30) << f.ToJson();
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FramingTest, ::testing::ValuesIn(SHAPES),
                         [](const ::testing::TestParamInfo<Shape>& i) { return std::string(i.param.name); });
