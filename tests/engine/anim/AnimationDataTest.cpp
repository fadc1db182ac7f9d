// Clip data: the name hash, curve evaluation and the controller file format with its error lines.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

// Hashes are written into data and saved state, so they must never change: pinned FNV-1a values.
static_assert(Animator::StringToHash("") == -2128831035);
// The hash is read as a signed 32-bit number: for "a" it is 3826002220 unsigned, and 3826002220 -
// 4294967296 = -468965076. The static_assert also requires StringToHash to stay usable at compile
// time.
static_assert(Animator::StringToHash("a") == -468965076);

// Case counts, so a clip asked for as "Punch" does not find "punch". A path is hashed as one
// string, slashes included.
TEST(AnimHash, StableKnownValues) {
    EXPECT_EQ(Animator::StringToHash("idle"), -1023291501);
    EXPECT_EQ(Animator::StringToHash("punch"), -1933610845);
    EXPECT_EQ(Animator::StringToHash("body/arm_l/hand"), 59737253);
    EXPECT_NE(Animator::StringToHash("punch"), Animator::StringToHash("Punch"));
}

TEST(AnimCurve, InterpolationTable) {
    AnimationCurve curve;
    // A key's mode governs the stretch from that key to the next one: linear from 0 to 1, held at
    // 10 from 1 to 2, smooth from 2 to 3. The mode of the last key has no stretch to act on.
    curve.keys = {{0.0f, 0.0f, Interpolation::LINEAR},
                  {1.0f, 10.0f, Interpolation::STEP},
                  {2.0f, 20.0f, Interpolation::SMOOTH},
                  {3.0f, 40.0f, Interpolation::LINEAR}};
    struct Case {
        float time, expected;
    };
    // The smooth rows follow u*u*(3 - 2u), with u the fraction of the way between the two keys. At
    // 2.25, u is 0.25, which gives 0.1875 - 0.03125 = 0.15625 and a value of 23.125; at 2.75 it
    // gives 0.84375 and 36.875.
    const Case cases[] = {
        {-1.0f, 0.0f}, // before the first key: first value
        {0.0f, 0.0f},        {0.25f, 2.5f},
        {0.5f, 5.0f}, // linear
        {1.0f, 10.0f},       {1.5f, 10.0f},
        {1.999f, 10.0f},     // step holds
        {1.9999999f, 20.0f}, // a step due within epsilon has happened (frame-time drift)
        {2.0f, 20.0f},       {2.25f, 20.0f + 20.0f * 0.15625f},
        {2.5f, 30.0f},       {2.75f, 20.0f + 20.0f * 0.84375f},
        {3.0f, 40.0f},       {9.0f, 40.0f}, // after the last key: last value
    };
    for (const Case& c : cases)
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-4f) << "t=" << c.time;

    AnimationCurve single;
    // With one key its value holds at every time, even before the key at 0.3. A curve without keys
    // evaluates to 0.
    single.keys = {{0.3f, 7.0f}};
    EXPECT_EQ(single.Evaluate(0.0f), 7.0f);
    EXPECT_EQ(AnimationCurve{}.Evaluate(1.0f), 0.0f);
}

namespace {
// The asset root and the controller cache are static and outlive a test. The old root is read when
// the fixture is constructed, before SetUp replaces it, so TearDown can put it back.
struct AnimLoadTest : ::testing::Test {
    Engine engine;
    std::string previousRoot = AssetStore::Root();
    void SetUp() override {
        AssetStore::SetRoot(VAELORIA_SOURCE_DIR "/tests/engine/anim/data");
        // Controllers are cached by name, so one loaded under another root could otherwise be
        // returned in place of the test data.
        AnimatorController::ClearCache();
    }
    void TearDown() override {
        AssetStore::SetRoot(previousRoot);
        AnimatorController::ClearCache();
    }
};
} // namespace

TEST_F(AnimLoadTest, LoadsAndCachesByName) {
    auto rig = AnimatorController::Load("test_rig");
    ASSERT_TRUE(rig);
    EXPECT_EQ(rig, AnimatorController::Load("test_rig")) << "second load comes from the cache";
    EXPECT_EQ(rig->name, "test_rig");
    ASSERT_EQ(rig->clips().size(), 2u);
    EXPECT_EQ(rig->defaultClip()->name, "idle");

    const AnimationClip* punch = rig->FindClip(Animator::StringToHash("punch"));
    ASSERT_TRUE(punch);
    EXPECT_FALSE(punch->loop);
    EXPECT_FLOAT_EQ(punch->length, 0.5f);
    ASSERT_EQ(punch->curves.size(), 2u);
    EXPECT_EQ(punch->curves[0].property, CurveProperty::ROTATION);
    EXPECT_EQ(punch->curves[0].curve.keys[1].interpolation, Interpolation::SMOOTH);
    EXPECT_EQ(punch->curves[0].curve.keys[2].interpolation, Interpolation::STEP);
    EXPECT_EQ(punch->curves[1].property, CurveProperty::SCALE_X);
    // The clip has two curves, an active track and a sprite track, yet paths() gives two entries
    // rather than one per track.
    EXPECT_EQ(punch->paths(), (std::vector<std::string>{"body/arm_r", "hit_fist"}));
    ASSERT_EQ(punch->activeTracks.size(), 1u);
    EXPECT_TRUE(punch->activeTracks[0].keys[1].active);
    EXPECT_EQ(punch->spriteTracks[0].keys[1].sprite, "sprites/test/hand_fist.svg");
    ASSERT_EQ(punch->events.size(), 3u);
    // MessageArg is a variant, so these comparisons check the type as well as the value: the whole
    // number must arrive as int and 0.5 as float. An event without an arg holds std::monostate.
    EXPECT_EQ(punch->events[0].arg, MessageArg(3));
    EXPECT_EQ(punch->events[1].arg, MessageArg(std::string("whoosh")));
    EXPECT_EQ(punch->events[2].arg, MessageArg(0.5f));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(rig->defaultClip()->events[0].arg));
}

TEST_F(AnimLoadTest, BadFileNamesFileAndJsonPathAndReturnsNull) {
    LogCapture log;
    EXPECT_FALSE(AnimatorController::Load("test_bad_keys"));
    // One fault gives one log line. The path counts from 0, so /clips/0/curves/0/keys/2/0 is the
    // first element, the time, of the third key.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Animator/test_bad_keys.json")) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains("/clips/0/curves/0/keys/2/0")) << log.Lines()[0].text;
    log.Clear();
    EXPECT_FALSE(AnimatorController::Load("test_missing"));
    EXPECT_TRUE(log.Contains("Animator/test_missing.json"));
}

TEST(AnimControllerJson, FaultsReportTheirJsonPath) {
    Engine engine;
    struct Case {
        const char* json;
        const char* where;
    };
    // Each row is expected to yield a single log line, so a new row should hold one fault. A key
    // is an array of time, value and optional mode, which is why keys/0/2 points at "cubic". Two
    // keys at time 0 are refused, as is a key at 2 in a clip of length 1, and the number 1 does
    // not pass for true.
    const Case cases[] = {
        {R"({"clips": [{"name": "a"}]})", "at /clips/0: missing field 'length'"},
        {R"({"clips": [{"name": "a", "length": 0}]})", "at /clips/0/length"},
        {R"({"clips": [{"name": "a", "length": 1, "lenght": 2}]})", "at /clips/0/lenght: unknown field"},
        {R"({"clips": [{"name": "a", "length": 1, "curves": [{"path": "p", "property": "rot", "keys": [[0, 1]]}]}]})",
         "at /clips/0/curves/0/property: unknown property 'rot'"},
        {R"({"clips": [{"name": "a", "length": 1, "curves": [{"path": "p", "property": "x", "keys": [[0, 1, "cubic"]]}]}]})",
         "at /clips/0/curves/0/keys/0/2"},
        {R"({"clips": [{"name": "a", "length": 1, "curves": [{"path": "p", "property": "x", "keys": [[0, 1], [0, 2]]}]}]})",
         "at /clips/0/curves/0/keys/1/0: key time"},
        {R"({"clips": [{"name": "a", "length": 1, "active": [{"path": "box", "keys": [[2, true]]}]}]})",
         "at /clips/0/active/0/keys/0/0: key time 2.0"},
        {R"({"clips": [{"name": "a", "length": 1, "active": [{"path": "box", "keys": [[0, 1]]}]}]})",
         "at /clips/0/active/0/keys/0/1: expected true or false"},
        {R"({"clips": [{"name": "a", "length": 1, "events": [{"time": 0.5}]}]})",
         "at /clips/0/events/0: missing field 'function'"},
        {R"({"clips": [{"name": "a", "length": 1, "events": [{"time": 0.5, "function": "F", "arg": [1]}]}]})",
         "at /clips/0/events/0/arg"},
        {R"({"clips": [{"name": "a", "length": 1}, {"name": "a", "length": 2}]})",
         "at /clips/1/name: duplicate"},
        {R"({"defaultClip": "b", "clips": [{"name": "a", "length": 1}]})",
         "at /defaultClip: no clip named 'b'"},
        {R"({"clips": []})", "at /clips: a controller needs at least one clip"},
    };
    for (const Case& c : cases) {
        // A new capture for each row makes the count of one line below apply to this row alone.
        LogCapture log;
        EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(c.json), "Animator/case.json"))
            << c.json;
        ASSERT_EQ(log.Lines().size(), 1u) << c.json;
        // The second argument of FromJson serves as the name shown in messages, quoted ahead of
        // the JSON path.
        EXPECT_NE(log.Lines()[0].text.find("'Animator/case.json' at"), std::string::npos)
            << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(c.where), std::string::npos) << log.Lines()[0].text;
    }
}
