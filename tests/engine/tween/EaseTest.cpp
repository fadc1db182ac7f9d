/*
 * Checks the easing curves and their text names. Two tests evaluate curves: one compares
 * quarter-way and half-way values with a table, the other walks the enum and checks the ends and
 * the clamping. The remaining two cover name parsing, first with names that must be accepted, then
 * with names that must be refused. The tests share nothing but the constant table.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {
struct EaseCase {
    Ease ease;
    float at25, at50;
};
// Reference values worked out by hand from the curve formulas.
const EaseCase CASES[] = {
    {Ease::LINEAR, 0.25f, 0.5f},
    {Ease::IN_QUAD, 0.0625f, 0.25f},
    {Ease::OUT_QUAD, 0.4375f, 0.75f},
    {Ease::IN_OUT_QUAD, 0.125f, 0.5f},
    {Ease::IN_CUBIC, 0.015625f, 0.125f},
    {Ease::OUT_CUBIC, 0.578125f, 0.875f},
    {Ease::IN_OUT_CUBIC, 0.0625f, 0.5f},
    {Ease::IN_QUART, 0.00390625f, 0.0625f},
    {Ease::OUT_QUART, 0.68359375f, 0.9375f},
    {Ease::IN_OUT_QUART, 0.03125f, 0.5f},
    {Ease::IN_QUINT, 0.0009765625f, 0.03125f},
    {Ease::OUT_QUINT, 0.7626953f, 0.96875f},
    {Ease::IN_OUT_QUINT, 0.015625f, 0.5f},
    {Ease::IN_SINE, 0.0761205f, 0.2928932f},
    {Ease::OUT_SINE, 0.3826834f, 0.7071068f},
    {Ease::IN_OUT_SINE, 0.1464466f, 0.5f},
    {Ease::OUT_BACK, 0.8174097f, 1.0876975f},
    {Ease::OUT_BOUNCE, 0.4726563f, 0.765625f},
};
} // namespace

// Walks the table, not the enum, so a new curve needs its own row before its middle values are
// checked.
TEST(EaseTest, KeyPointsOfEveryCurve) {
    for (const EaseCase& c : CASES) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        EXPECT_FLOAT_EQ(EaseEvaluate(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(EaseEvaluate(c.ease, 0.25f), c.at25, 1e-5f);
        EXPECT_NEAR(EaseEvaluate(c.ease, 0.5f), c.at50, 1e-5f);
        EXPECT_NEAR(EaseEvaluate(c.ease, 1.0f), 1.0f, 1e-6f);
    }
}

TEST(EaseTest, EveryCurveStartsAndEndsAndClampsItsInput) {
    // The cast relies on the enumerators running from 0 up to COUNT without gaps; a curve added
    // before COUNT is then covered without touching this loop.
    for (int i = 0; i < int(Ease::COUNT); ++i) {
        Ease e = Ease(i);
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_NEAR(EaseEvaluate(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EaseEvaluate(e, 1.0f), 1.0f, 1e-6f);
        EXPECT_FLOAT_EQ(EaseEvaluate(e, -0.5f), EaseEvaluate(e, 0.0f));
        EXPECT_FLOAT_EQ(EaseEvaluate(e, 2.0f), EaseEvaluate(e, 1.0f));
    }
}

TEST(EaseTest, ParsesBothSpellingsAndRoundTripsNames) {
    struct {
        const char* text;
        Ease expected;
    } cases[] = {
        {"easeInOutQuad", Ease::IN_OUT_QUAD}, {"IN_OUT_QUAD", Ease::IN_OUT_QUAD}, {"linear", Ease::LINEAR},
        {"easeOutBounce", Ease::OUT_BOUNCE},  {"OutBack", Ease::OUT_BACK},        {"in_sine", Ease::IN_SINE},
        {"easeInQuint", Ease::IN_QUINT},
    };
    for (auto& c : cases) {
        // COUNT is no curve, so a parser that returned true without writing out would fail the
        // comparison below.
        Ease out = Ease::COUNT;
        EXPECT_TRUE(TryParseEase(c.text, out)) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
    }
    for (int i = 0; i < int(Ease::COUNT); ++i) {
        Ease out = Ease::COUNT;
        ASSERT_TRUE(TryParseEase(EaseName(Ease(i)), out));
        EXPECT_EQ(out, Ease(i));
    }
}

TEST(EaseTest, UnknownNameLogsAndFallsBack) {
    // Starts as a real curve, so the check after the three refusals shows that a failed parse
    // leaves out untouched.
    Ease out = Ease::OUT_QUAD;
    EXPECT_FALSE(TryParseEase("easeSideways", out));
    EXPECT_FALSE(TryParseEase("", out));
    EXPECT_FALSE(TryParseEase("ease", out));
    EXPECT_EQ(out, Ease::OUT_QUAD);
    LogCapture capture;
    EXPECT_EQ(ParseEase("wobble", Ease::IN_CUBIC), Ease::IN_CUBIC);
    EXPECT_TRUE(capture.Contains("wobble"));
}
