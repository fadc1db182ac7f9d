/*
 * Rect layout is checked from anchors, pivot, position and size to the final canvas and screen
 * rectangles. One table of cases feeds the tests: each builds nodes from its rows and then reads
 * the rects directly, with no Draw() in between. Canvas rects have y up and screen rects y down,
 * so each expectation depends on the flip as well as on the scale.
 */
#include <gtest/gtest.h>

#include "tests/engine/widgets/WidgetTestFixture.h"

using namespace engine;
using namespace widgets_test;

namespace {

// For the off-centre pivot, x = 960 + 100 - 0.25 x 200 = 1010 and y = 540 + 50 - 0.75 x 100 = 515.
// Flipped to the screen, y is 1080 - 515 - 100 = 465.
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect canvas; // canvas units, y up
    Rect screen; // pixels at 1920x1080, y down
};

// clang-format off
const RectCase RECT_CASES[] = {
    // name               anchorMin     anchorMax     pivot          position   size        canvas                 screen
    {"centre",           {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},  {0, 0},    {200, 100}, {860, 490, 200, 100},  {860, 490, 200, 100}},
    {"top-left",         {0, 1},       {0, 1},       {0, 1},        {20, -30}, {300, 120}, {20, 930, 300, 120},   {20, 30, 300, 120}},
    {"stretch inset",    {0, 0},       {1, 1},       {0.5f, 0.5f},  {0, 0},    {-40, -40}, {20, 20, 1880, 1040},  {20, 20, 1880, 1040}},
    {"bottom-right",     {1, 0},       {1, 0},       {1, 0},        {-10, 10}, {100, 50},  {1810, 10, 100, 50},   {1810, 1020, 100, 50}},
    {"top bar",          {0, 1},       {1, 1},       {0.5f, 1},     {0, 0},    {0, 150},   {0, 930, 1920, 150},   {0, 0, 1920, 150}},
    {"off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f},{100, 50}, {200, 100}, {1010, 515, 200, 100}, {1010, 465, 200, 100}},
};
// clang-format on

struct UIRectTest : WidgetFixture {
    Canvas* canvas = MakeCanvas("canvas");
    // The size is a delta on top of the anchor span: with full stretch, -40 gives 1920 - 40 =
    // 1880. With both anchors at one point it is the size itself.
    UIRect* Make(const RectCase& c) {
        UIRect* r = Node(c.name, canvas, c.size, c.position);
        r->SetAnchors(c.anchorMin, c.anchorMax);
        r->SetPivot(c.pivot);
        return r;
    }
};

} // namespace

TEST_F(UIRectTest, AnchorsAndPivotsAtReferenceResolution) {
    for (const RectCase& c : RECT_CASES) {
        SCOPED_TRACE(c.name);
        UIRect* r = Make(c);
        ExpectRectNear(r->canvasRect(), c.canvas);
        ExpectRectNear(r->screenRect(), c.screen);
    }
}

TEST_F(UIRectTest, ChildAnchorsToItsParentRect) {
    UIRect* parent = Make(RECT_CASES[0]); // 860,490 200x100
    UIRect* child = Node("child", parent, {50, 20});
    child->SetAnchors({1, 1}, {1, 1});
    child->SetPivot({1, 1});
    // The parent's top right corner is (1060, 590); with the pivot at the child's own top right,
    // that leaves 1060 - 50 and 590 - 20.
    ExpectRectNear(child->canvasRect(), {1010, 570, 50, 20});
    child->SetFillParent();
    ExpectRectNear(child->canvasRect(), parent->canvasRect());
}

// The nodes are built once and re-read after each change of screen or scale mode, so no rect may
// stay stuck at an earlier scale. Matching at 0.5 blends the ratios 1.25 and 1.0 as a geometric
// mean, while EXPAND gives the smaller one here.
TEST_F(UIRectTest, CanvasScalesToOtherScreens) {
    UIRect* corner = Make(RECT_CASES[3]); // bottom-right, 10 units in from both edges
    UIRect* bar = Make(RECT_CASES[4]);    // full-width top bar, 150 units tall
    struct ScreenCase {
        int w, h;
        Canvas::ScaleMode mode;
        float match;
        float k; // expected pixels per canvas unit
    } cases[] = {
        {1280, 720, Canvas::ScaleMode::MATCH_WIDTH_OR_HEIGHT, 0.5f, 2.0f / 3.0f},
        {2400, 1080, Canvas::ScaleMode::MATCH_WIDTH_OR_HEIGHT, 0.5f, 1.1180340f}, // sqrt(1.25 * 1.0)
        {2400, 1080, Canvas::ScaleMode::MATCH_WIDTH_OR_HEIGHT, 0.0f, 1.25f},
        {2400, 1080, Canvas::ScaleMode::EXPAND, 0.5f, 1.0f},
    };
    for (const ScreenCase& s : cases) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " match " + std::to_string(s.match));
        SetScreen(s.w, s.h);
        canvas->scaleMode = s.mode;
        canvas->matchWidthOrHeight = s.match;
        // The corner node's 110 and 60 below are its size plus the 10 unit inset, 100 + 10 and 50
        // + 10, both scaled by k.
        EXPECT_NEAR(canvas->scaleFactor(), s.k, 1e-4f);
        // Anchored to the screen's corner and edge whatever the aspect.
        ExpectRectNear(corner->screenRect(), {s.w - 110 * s.k, s.h - 60 * s.k, 100 * s.k, 50 * s.k}, 0.02f);
        ExpectRectNear(bar->screenRect(), {0, 0, float(s.w), 150 * s.k}, 0.02f);
        // The bottom pixel row maps to canvas y = 0, the y flip seen from the other direction.
        EXPECT_NEAR(canvas->ScreenToCanvas({0, float(s.h)}).y, 0.0f, 1e-3f);
    }
}

TEST_F(UIRectTest, ScaleShrinksSubtreeAboutPivot) {
    UIRect* parent = Make(RECT_CASES[0]); // 860,490 200x100, pivot at its centre (960,540)
    UIRect* child = Node("child", parent, {0, 0});
    child->SetFillParent();
    parent->transform().localScale = {0.5f, 0.5f, 1};
    // Halving about (960, 540) gives 960 - 50 = 910 and 540 - 25 = 515; the child fills its parent
    // and shrinks with it.
    ExpectRectNear(parent->canvasRect(), {910, 515, 100, 50});
    ExpectRectNear(child->canvasRect(), {910, 515, 100, 50});
    EXPECT_EQ(parent->size(), (Vector2{200, 100})) << "scale is visual; layout size is unchanged";
}
