// The stored touch layout: what it keeps, and every stored text that must fall back to the default.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/TouchLayout.h"

using namespace vaeloria;

namespace {
constexpr engine::Vector2 WIDE{1920, 1080};
// As high as WIDE but 480 units narrower, so only the horizontal fit differs between the two.
constexpr engine::Vector2 FOUR_THREE{1440, 1080};

// Changes the first match only and returns the text untouched when there is none. The fallback
// test asserts that each case differs from the default, which catches a pattern that no longer
// matches.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    size_t at = s.find(from);
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}
} // namespace

TEST(TouchLayoutTest, TheDefaultFitsEveryScreenShapeAndAStoredLayoutComesBackWhole) {
    TouchLayout d = TouchLayout::Default();
    for (engine::Vector2 screen : {FOUR_THREE, WIDE, engine::Vector2{2520, 1080}}) {
        std::string why;
        EXPECT_TRUE(d.Fits(screen, &why)) << screen.x << ": " << why;
    }
    // Changes place, size and opacity on two controls, so the comparison after loading covers each
    // kind of stored value.
    TouchLayout l = d;
    l.Find("ATK")->centre = {-600, 500};
    l.Find("ATK")->size = 0;
    l.Find("STICK")->opacity = 0.4f;
    engine::PlayerPrefs::DeleteKey(TouchLayout::PREF_KEY);
    engine::LogCapture log;
    l.Store();
    TouchLayout back = TouchLayout::Load(WIDE);
    EXPECT_EQ(back.ToJson(), l.ToJson());
    // Size is an index into SIZE_SCALES, so size 0 gives the base side of 230 times the first
    // scale.
    EXPECT_EQ(back.Find("ATK")->side(), 230 * TouchLayout::SIZE_SCALES[0]);
    EXPECT_TRUE(log.Lines().empty());
    // A control the text does not mention keeps its default place (a newer game may add one).
    auto partial =
        TouchLayout::FromJson(R"({"version":1,"controls":[{"name":"KI","x":-700,"y":300,"size":2,)"
                              R"("opacity":0.6},{"name":"LASER","x":1,"y":1,"size":0,"opacity":1}]})",
                              nullptr);
    // The unknown name LASER is passed over and does not spoil the rest of the text.
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->Find("KI")->size, 2);
    EXPECT_EQ(partial->Find("ATK")->centre, d.Find("ATK")->centre);
    // Resetting removes the key and does not store a copy of the default.
    TouchLayout::Reset();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(TouchLayout::PREF_KEY));
}

// Most cases are the default text with one edit, so a rejection can only come from that edit. Each
// must give back the whole default, not a partly repaired layout, and log exactly one line.
TEST(TouchLayoutTest, AnUnusableStoredLayoutFallsBackToTheDefaultWithOneLine) {
    const std::string good = TouchLayout::Default().ToJson();
    struct Case {
        const char* what;
        std::string text;
        engine::Vector2 screen = WIDE;
    };
    // Button x counts leftward from the right edge as a negative number. At -1400 a centre is 520
    // from the left on a 1920 screen but only 40 from it on a 1440 one, where the stick sits. The
    // size cases use 3 because 2 is the largest index accepted.
    const Case cases[] = {
        {"not JSON", "{\"version\":1,\"controls\":["},
        {"random bytes", std::string("\x01\xff\x7fgarbage", 10)},
        {"an array", "[1,2,3]"},
        {"another version", Replace(good, "\"version\":1", "\"version\":2")},
        {"no list", "{\"version\":1}"},
        {"a size past large", Replace(good, "\"size\":1", "\"size\":3")},
        {"a fractional size", Replace(good, "\"size\":1", "\"size\":1.5")},
        {"invisible", Replace(good, "\"opacity\":1.0", "\"opacity\":0.0")},
        {"a text for a number", Replace(good, "\"x\":-215.0", "\"x\":\"left\"")},
        {"a huge number", Replace(good, "\"x\":-215.0", "\"x\":1e30")},
        {"a button off the right edge", Replace(good, "\"x\":-215.0", "\"x\":40.0")},
        {"a button under the bottom", Replace(good, "\"y\":190.0", "\"y\":20.0")},
        {"the stick out of its part", Replace(good, "\"x\":280.0", "\"x\":1000.0")},
        // Fine on a wide screen, but the cluster no longer fits beside the stick on 4:3.
        {"off a narrower screen", Replace(good, "\"x\":-900.0", "\"x\":-1400.0"), FOUR_THREE},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.text, good) << c.what << ": the case changes nothing";
        engine::PlayerPrefs::SetString(TouchLayout::PREF_KEY, c.text);
        // A new capture for each case, so the count of one belongs to this load alone.
        engine::LogCapture log;
        TouchLayout l = TouchLayout::Load(c.screen);
        EXPECT_EQ(l.ToJson(), good) << c.what;
        ASSERT_EQ(log.Lines().size(), 1u) << c.what;
        EXPECT_NE(log.Lines()[0].text.find("[TouchLayout]"), std::string::npos) << c.what;
    }
    engine::PlayerPrefs::DeleteKey(TouchLayout::PREF_KEY);
}
