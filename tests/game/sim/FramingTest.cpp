// How the fight reads on phone screens: over the standard twenty autopilot-versus-bot battles (fixed seeds,
// so the figures are exact), the bodies stay clear of the HUD and the touch buttons and do not stand inside
// each other, at every screen shape we ship for.
#include <gtest/gtest.h>

#include "game/sim/FramingProbe.h"

using namespace vaeloria;

namespace {
struct Shape {
    const char* name;
    engine::Vector2 px;
};
constexpr Shape SHAPES[] = {
    {"4:3", {960, 720}},   {"16:9", {1280, 720}}, {"19.5:9", {1560, 720}},
    {"20:9", {1600, 720}}, {"21:9", {1680, 720}},
};
} // namespace

TEST(FramingTest, BodiesStayClearOfTheHudAndOfEachOtherOnEveryScreenShape) {
    for (const Shape& s : SHAPES) {
        SCOPED_TRACE(s.name);
        const FramingFigures f = FramingProbe::MeasureBattles(20, s.px, 1);
        RecordProperty(std::string("framing_") + s.name, f.ToJson());
        std::printf("[framing %s] %s\n", s.name, f.ToJson().c_str());
        ASSERT_GT(f.frames, 20 * 600) << "the battles ended before they were measured";
        EXPECT_LT(f.hudShare(), 0.03) << f.ToJson();
        EXPECT_LT(f.overlapShare(), 0.02) << f.ToJson();
    }
}
