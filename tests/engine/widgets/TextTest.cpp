/*
 * Two layers are checked here: how RichText::Parse cuts tagged text into spans, and how Text turns
 * such text into positioned runs. The parser tests compare plain lists and need no engine. The
 * layout tests build a label on a canvas, call Draw(), and only then read runs(), the fitted size
 * or the layout count, because drawing is what brings the layout up to date. Run boxes are
 * relative to the label's own rect with y pointing down, while the recorded paint calls are in
 * screen pixels.
 */
#include <gtest/gtest.h>

#include "engine/widgets/RichText.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextSprites.h"
#include "tests/engine/widgets/WidgetTestFixture.h"

using namespace engine;
using namespace widgets_test;

namespace {

const Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1};

struct SpanExpect {
    // The defaults describe an untagged span, so a table row can be as short as {"plain"}; -1
    // means no sprite is expected.
    SpanExpect(std::string t, int s = -1, bool has = false, Color c = {})
        : text(std::move(t)), sprite(s), hasColor(has), color(c) {}
    std::string text;
    int sprite;
    bool hasColor;
    Color color;
};

// The ASSERT on the count leaves only this helper, which keeps the loop from indexing past a
// shorter result; the calling test goes on to its next source. The trace names the source that
// failed.
void ExpectSpans(const std::string& source, const std::vector<SpanExpect>& want) {
    SCOPED_TRACE(source);
    std::vector<RichSpan> spans;
    RichText::Parse(source, spans);
    ASSERT_EQ(spans.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(spans[i].text, want[i].text) << i;
        EXPECT_EQ(spans[i].spriteIndex, want[i].sprite) << i;
        EXPECT_EQ(spans[i].hasColor, want[i].hasColor) << i;
        // The colour is compared only where one is expected, since an uncoloured span makes no
        // promise about that field.
        if (want[i].hasColor) {
            EXPECT_EQ(spans[i].color, want[i].color) << i;
        }
    }
}

// Text of 20 units at 1920x1080: the test painter makes every byte 10 px wide and a line 20 px tall.
struct TextTest : WidgetFixture {
    Canvas* canvas = MakeCanvas("canvas");
    // Size 20 gives 10 px per byte at canvas scale 1, which is what the expected boxes below are
    // worked out from.
    Text* MakeText(const std::string& s, Vector2 size) {
        auto* t = Node("label", canvas, size)->gameObject().AddComponent<Text>();
        t->SetFontSize(20);
        t->SetText(s);
        return t;
    }
    // Sprites are registered through static calls and not on the fixture's engine, so they are
    // cleared here to keep one test's indices out of the next.
    void TearDown() override { TextSprites::Clear(); }
};

} // namespace

TEST(RichTextTest, ColorsNestAndRestoreAndSpritesCarryTheirIndex) {
    ExpectSpans("plain", {{"plain"}});
    ExpectSpans("<color=#FF0000>Hi</color> you", {{"Hi", -1, true, RED}, {" you"}});
    // Closing the inner tag goes back to the enclosing colour, not to none: "d" is red again and
    // only "e" is uncoloured.
    ExpectSpans("a<color=#FF0000>b<color=#00FF00>c</color>d</color>e",
                {{"a"}, {"b", -1, true, RED}, {"c", -1, true, GREEN}, {"d", -1, true, RED}, {"e"}});
    ExpectSpans("x<sprite=2>y", {{"x"}, {"", 2}, {"y"}});
    ExpectSpans("<color=#FF0000><sprite=12></color>", {{"", 12, true, RED}});
    // Eight hex digits carry alpha in the last pair: 80 is 128, so alpha is 128/255, about 0.5. A
    // tag left open colours the text to its end.
    ExpectSpans("<color=#FF000080>half", {{"half", -1, true, {1, 0, 0, 128 / 255.0f}}});
}

TEST(RichTextTest, MalformedOrUnknownTagsStayLiteral) {
    // Each entry breaks one rule, such as five hex digits, a missing '>', a negative index or a
    // trailing letter, and must come back whole as one uncoloured span.
    const char* literal[] = {"<b>bold</b>",    "<color=red>x", "</color>x",  "<sprite=abc>",
                             "<sprite=-1>",    "<sprite=>",    "a < b",      "<color=#12345>z",
                             "<color=#FF0000", "<>",           "<sprite=1x>"};
    for (const char* s : literal)
        ExpectSpans(s, {{s}});
    // A good tag after a bad one still works.
    ExpectSpans("<i><color=#00FF00>ok", {{"<i>"}, {"ok", -1, true, GREEN}});
}

TEST_F(TextTest, RunsWrapAtWordsAndKeepTagColours) {
    Text* t = MakeText("Hello <color=#FF0000>world</color> foo bar", {100, 200});
    Draw();
    const auto& runs = t->runs();
    // "Hello " (60) + "world" (50) > 100: wraps; "world" then " foo" fit on line 2; "bar" wraps to line 3.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "Hello ");
    ExpectRectNear(runs[0].box, {0, 0, 60, 20});
    EXPECT_EQ(runs[1].text, "world");
    EXPECT_TRUE(runs[1].hasColor);
    ExpectRectNear(runs[1].box, {0, 20, 50, 20});
    EXPECT_EQ(runs[2].text, " foo ");
    ExpectRectNear(runs[2].box, {50, 20, 50, 20});
    EXPECT_EQ(runs[3].text, "bar");
    ExpectRectNear(runs[3].box, {0, 40, 30, 20});

    // Drawn as one call per run at the rect's screen position (910,440 for a centred 100x200), tag colour
    // kept.
    auto texts = painter.Names("text");
    EXPECT_EQ(texts, (std::vector<std::string>{"Hello ", "world", " foo ", "bar"}));
    const PaintCall* world = FindCall("text", "world");
    ASSERT_NE(world, nullptr);
    ExpectRectNear(world->rect, {910, 460, 50, 20});
    EXPECT_EQ(world->color, RED);
    EXPECT_FLOAT_EQ(world->value, 20.0f);
}

// Wrapping has to look past run borders. In the first case "ab " and "cd" take 50 of 60 px and
// would fit, but "ef" brings the word to 70, so both halves move down.
TEST_F(TextTest, WordsSplitByTagsWrapAsOneWord) {
    struct Expect {
        std::string text; // empty: a sprite
        Rect box;
    };
    auto check = [&](const std::string& source, float width, const std::vector<Expect>& want) {
        SCOPED_TRACE(source);
        TextSprites::Set(0, "sprites/ui/coin.svg");
        Text* t = MakeText(source, {width, 200});
        Draw();
        ASSERT_EQ(t->runs().size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(t->runs()[i].text, want[i].text) << i;
            ExpectRectNear(t->runs()[i].box, want[i].box);
        }
        // The label is destroyed and the engine stepped so that the next source is laid out and
        // drawn without the previous label.
        Object::Destroy(&t->gameObject());
        engine.Step();
    };
    // "cd" + "ef" is one word: it moves down together, keeping its two colours.
    check("ab <color=#FF0000>cd</color>ef gh", 60,
          {{"ab ", {0, 0, 30, 20}},
           {"cd", {0, 20, 20, 20}},
           {"ef ", {20, 20, 30, 20}},
           {"gh", {0, 40, 20, 20}}});
    // The word starts inside a run: that run is split.
    check("xx yy<color=#FF0000>zz</color>", 60,
          {{"xx ", {0, 0, 30, 20}}, {"yy", {0, 20, 20, 20}}, {"zz", {20, 20, 20, 20}}});
    // A price and its coin icon stay together.
    check("cost 12<sprite=0>", 70,
          {{"cost ", {0, 0, 50, 20}}, {"12", {0, 20, 20, 20}}, {"", {20, 20, 20, 20}}});
    // A space between them lets them part.
    check("cost 12 <sprite=0>", 80, {{"cost 12 ", {0, 0, 80, 20}}, {"", {0, 20, 20, 20}}});
}

TEST_F(TextTest, NoWrapKeepsOneLineAndNewlinesBreak) {
    Text* t = MakeText("aaaa bbbb cccc\ndd", {50, 200});
    t->SetWordWrap(false);
    Draw();
    ASSERT_EQ(t->runs().size(), 2u);
    EXPECT_EQ(t->runs()[0].text, "aaaa bbbb cccc");
    ExpectRectNear(t->runs()[1].box, {0, 20, 20, 20});
}

TEST_F(TextTest, InlineSpriteSitsAtTextHeightBetweenRuns) {
    TextSprites::Set(2, "sprites/ui/coin.svg");
    Text* t = MakeText("x<sprite=2>y", {200, 100});
    Draw();
    ASSERT_EQ(t->runs().size(), 3u);
    EXPECT_EQ(t->runs()[1].kind, TextRun::Kind::SPRITE);
    EXPECT_EQ(t->runs()[1].spriteIndex, 2);
    // The sprite takes a square as tall as the line, 20x20, and pushes "y" from x = 10 to x = 30.
    ExpectRectNear(t->runs()[1].box, {10, 0, 20, 20});
    ExpectRectNear(t->runs()[2].box, {30, 0, 10, 20});
    const PaintCall* icon = FindCall("sprite", "sprites/ui/coin.svg");
    ASSERT_NE(icon, nullptr);
    ExpectRectNear(icon->rect, {860 + 10, 490, 20, 20});
}

TEST_F(TextTest, AlignmentCentresLinesInsideTheRect) {
    Text* t = MakeText("ab", {100, 100});
    t->SetAlignment(TextStyle::Align::CENTER, TextStyle::VAlign::MIDDLE);
    Draw();
    ASSERT_EQ(t->runs().size(), 1u);
    ExpectRectNear(t->runs()[0].box, {40, 40, 20, 20});
    // Only the alignment changes here, yet the boxes must follow at the next Draw(): 100 - 20 = 80
    // on both axes, where centring gave 40.
    t->SetAlignment(TextStyle::Align::RIGHT, TextStyle::VAlign::BOTTOM);
    Draw();
    ExpectRectNear(t->runs()[0].box, {80, 80, 20, 20});
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFits) {
    Text* t = MakeText("aaaaaaaaaa", {100, 40});
    t->SetWordWrap(false);
    t->SetFontSize(40); // 10 bytes x 20 px = 200 px: too wide
    t->SetBestFit(true, 8);
    Draw();
    // Ten bytes at half the size each are 5 x size wide, so 100 px is reached at size 20. The
    // height of 40 would have allowed the full size, so width decides.
    EXPECT_FLOAT_EQ(t->laidOutSizePx(), 20.0f);
    EXPECT_LE(t->laidOutExtent().x, 100.0f);
    EXPECT_FLOAT_EQ(painter.calls.back().value, 20.0f) << "drawn at the fitted size";
}

TEST_F(TextTest, LayoutIsCachedUntilTextSizeOrRectChanges) {
    Text* t = MakeText("some words here", {100, 100});
    Draw();
    Draw();
    EXPECT_EQ(t->layoutCount(), 1);
    // Draw() clears the painter's calls but not measureCount, so the count is saved here and must
    // be the same after the next draw.
    int measures = painter.measureCount;
    t->SetText("some words here");            // same string
    t->color = GREEN;                         // colour is applied at draw time
    t->rect()->SetAnchoredPosition({300, 0}); // moving does not change the box size
    Draw();
    EXPECT_EQ(t->layoutCount(), 1);
    EXPECT_EQ(painter.measureCount, measures);
    EXPECT_EQ(painter.calls[0].color, GREEN);

    t->SetText("other");
    Draw();
    EXPECT_EQ(t->layoutCount(), 2);
    t->rect()->SetSizeDelta({120, 100});
    Draw();
    EXPECT_EQ(t->layoutCount(), 3);
    t->SetFontSize(24);
    Draw();
    EXPECT_EQ(t->layoutCount(), 4);
    // The scale drops to 1280/1920 = 2/3, so the cached pixel boxes no longer hold although no
    // property of the label changed.
    SetScreen(1280, 720); // canvas scale changes pixel sizes
    Draw();
    EXPECT_EQ(t->layoutCount(), 5);
}
