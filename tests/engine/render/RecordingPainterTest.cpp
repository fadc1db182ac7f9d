/*
 * Exercises a painter that keeps draw calls as a list of commands instead of producing pixels. The
 * tests issue calls, then read the list back in call order or filtered by kind. The clip in force
 * is stamped on each rectangle as it is drawn, so later pushes and pops do not alter it. Text
 * measuring is plain arithmetic on the style.
 */
#include <gtest/gtest.h>

#include "engine/render/RecordingPainter.h"

using namespace engine;
using Kind = RecordingPainter::Kind;

TEST(RecordingPainterTest, RecordsEveryCallWithItsArguments) {
    RecordingPainter p({800, 600});
    MaterialSpec dead;
    dead.kind = MaterialSpec::DEAD_TINT;
    p.DrawSprite("sprites/a.svg", {1, 2, 3, 4}, {1, 0, 0, 1}, BlendMode::ADDITIVE, 30, true, false, dead);
    p.DrawSpriteSliced("sprites/panel.svg", {0, 0, 100, 50}, Color::White(), 12);
    p.DrawSpriteFilled("sprites/bar.svg", {0, 0, 100, 10}, Color::White(), {FillMethod::VERTICAL, 0.4f, 1});
    p.DrawRect({5, 5, 10, 10}, {0, 0, 0, 0.5f});
    Vertex v[3] = {
        {{0, 0}, Color::White(), {0, 0}}, {{1, 0}, Color::White(), {1, 0}}, {{0, 1}, Color::White(), {0, 1}}};
    // Two triangles over three vertices, the second wound backwards. Stored vertex 3 is therefore
    // v[idx[3]] = v[2], at (0, 1), which a plain copy of the three vertices could not supply.
    int idx[6] = {0, 1, 2, 2, 1, 0};
    p.DrawGeometry("sprites/beam.svg", v, 3, idx, 6, BlendMode::ADDITIVE);
    TextStyle style;
    style.size = 20;
    p.DrawText("Round 1", {0, 0, 200, 40}, style);
    p.BlurBackground(0.7f);

    const auto& c = p.Commands();
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[0].kind, Kind::SPRITE);
    EXPECT_EQ(c[0].sprite, "sprites/a.svg");
    EXPECT_EQ(c[0].dst, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(c[0].blend, BlendMode::ADDITIVE);
    EXPECT_TRUE(c[0].flipX);
    EXPECT_FLOAT_EQ(c[0].rotationDeg, 30);
    EXPECT_EQ(c[0].material.kind, MaterialSpec::DEAD_TINT);
    EXPECT_FLOAT_EQ(c[1].border, 12);
    EXPECT_EQ(c[2].fill.method, FillMethod::VERTICAL);
    EXPECT_FLOAT_EQ(c[2].fill.amount, 0.4f);
    EXPECT_EQ(c[3].color, (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(c[4].vertices.size(), 6u) << "indices are expanded";
    EXPECT_EQ(c[4].vertices[3].position, (Vector2{0, 1}));
    EXPECT_EQ(c[5].text, "Round 1");
    EXPECT_FLOAT_EQ(c[6].strength, 0.7f);
    EXPECT_EQ(p.OfKind(Kind::TEXT).size(), 1u);

    p.Clear();
    EXPECT_TRUE(p.Commands().empty());
}

TEST(RecordingPainterTest, DrawsRememberTheIntersectedClip) {
    RecordingPainter p({800, 600});
    p.DrawRect({0, 0, 1, 1}, Color::White());
    p.PushClip({0, 0, 100, 100});
    // The two clips overlap for x from 50 to 100 and y from 80 to 100, hence 50×20. One pop must
    // bring back the outer clip, not the whole canvas.
    p.PushClip({50, 80, 100, 100});
    p.DrawRect({0, 0, 1, 1}, Color::White());
    p.PopClip();
    p.DrawRect({0, 0, 1, 1}, Color::White());
    auto rects = p.OfKind(Kind::RECT);
    EXPECT_EQ(rects[0]->clip, (Rect{0, 0, 800, 600}));
    EXPECT_EQ(rects[1]->clip, (Rect{50, 80, 50, 20}));
    EXPECT_EQ(rects[2]->clip, (Rect{0, 0, 100, 100}));
}

TEST(RecordingPainterTest, MeasureTextApproximatesByCodePoints) {
    RecordingPainter p;
    TextStyle style;
    style.size = 40;
    // Each character is half the text size wide: 4 × 20 = 80.
    EXPECT_EQ(p.MeasureText("abcd", style), (Vector2{80, 40}));
    EXPECT_EQ(p.MeasureText("\xC3\xA9t\xC3\xA9", style), (Vector2{60, 40})) << "UTF-8 counted per character";
    style.outline = 2;
    // The outline counts on both sides of both axes: 2 × 20 + 2 × 2 = 44 wide, 40 + 2 × 2 = 44
    // high.
    EXPECT_EQ(p.MeasureText("ab", style), (Vector2{44, 44}));
}
