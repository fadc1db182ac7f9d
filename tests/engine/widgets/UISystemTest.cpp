/*
 * The UI service is tested as a whole: which nodes it draws, in what order and with what alpha,
 * and which image a screen point hits. Tests build a small tree, call Draw() and compare the calls
 * recorded by the painter, or ask Raycast() directly. Sprites are named after their nodes, so a
 * list of names shows the draw order. Both paths must agree, since what is drawn last on top is
 * what a tap should reach first.
 */
#include <gtest/gtest.h>

#include "engine/widgets/BlurPanel.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Text.h"
#include "tests/engine/widgets/WidgetTestFixture.h"

using namespace engine;
using namespace widgets_test;

namespace {
using Names = std::vector<std::string>;
struct UISystemTest : WidgetFixture {};
} // namespace

// A parent is drawn before its children, and its whole subtree before the next sibling, so a1c
// comes between a1 and a2.
TEST_F(UISystemTest, DrawsSiblingOrderDepthFirstAndCanvasesBySortingOrder) {
    Canvas* a = MakeCanvas("A", 5);
    Image* a1 = ImageNode("a1", a);
    ImageNode("a1c", a1);
    Image* a2 = ImageNode("a2", a);
    Canvas* b = MakeCanvas("B", -1);
    ImageNode("b1", b);
    Canvas* c = MakeCanvas("C", 5); // ties with A: enabled later, drawn later
    ImageNode("c1", c);
    Draw();
    EXPECT_EQ(painter.Names("sprite"), (Names{"b1", "a1", "a1c", "a2", "c1"}));

    // Sibling index and sortingOrder are changed after a draw, so the order has to be taken from
    // their current values.
    a2->transform().SetSiblingIndex(0);
    b->sortingOrder = 10;
    Draw();
    EXPECT_EQ(painter.Names("sprite"), (Names{"a2", "a1", "a1c", "c1", "b1"}));

    a1->gameObject().SetActive(false); // its subtree goes with it
    // This switches off just the Image component, while SetActive takes out the object; either way
    // the sprite must vanish.
    a2->SetEnabled(false);
    c->gameObject().SetActive(false);
    Draw();
    EXPECT_EQ(painter.Names("sprite"), (Names{"b1"}));
}

TEST_F(UISystemTest, CanvasGroupAlphaMultipliesThroughNestedGroups) {
    Canvas* canvas = MakeCanvas("canvas");
    UIRect* outer = Node("outer", canvas);
    outer->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* img = ImageNode("img", outer);
    img->color = {1, 0.5f, 1, 0.8f};
    Image* inner = ImageNode("inner", img);
    inner->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Text* label = Node("label", inner)->gameObject().AddComponent<Text>();
    label->SetText("<color=#FF0000>x</color>");
    ImageNode("outside", canvas);
    Draw();
    // 0.5 from the group times the image's own 0.8 is 0.4. The inner image gets 0.5 x 0.5 = 0.25:
    // group alphas multiply down the tree, but the 0.8 of its parent image is not passed on.
    EXPECT_FLOAT_EQ(FindCall("sprite", "img")->color.a, 0.4f);
    EXPECT_FLOAT_EQ(FindCall("sprite", "img")->color.g, 0.5f) << "alpha only";
    EXPECT_FLOAT_EQ(FindCall("sprite", "inner")->color.a, 0.25f);
    EXPECT_FLOAT_EQ(FindCall("text", "x")->color.a, 0.25f) << "tag colours fade too";
    EXPECT_FLOAT_EQ(FindCall("sprite", "outside")->color.a, 1.0f);
}

TEST_F(UISystemTest, HitTestTakesTopmostTarget) {
    Canvas* low = MakeCanvas("low", 0);
    Image* back = ImageNode("back", low, {400, 400});
    Image* front = ImageNode("front", low, {200, 200});
    Image* decoration = ImageNode("decoration", low, {200, 200});
    // The decoration is the last sibling and covers front exactly, so only this flag lets the ray
    // reach front.
    decoration->raycastTarget = false;
    const Vector2 centre{960, 540};
    EXPECT_EQ(ui.Raycast(centre), front);
    // Front spans x from 860 to 1060 and back from 760 to 1160, so 800 hits back alone.
    EXPECT_EQ(ui.Raycast({800, 540}), back) << "outside front, inside back";
    EXPECT_EQ(ui.Raycast({10, 10}), nullptr);
    EXPECT_FALSE(ui.IsPointerOverUI({10, 10}));

    Canvas* high = MakeCanvas("high", 3);
    UIRect* popup = Node("popup", high, {300, 300});
    Image* panel = ImageNode("panel", popup, {300, 300});
    auto* group = popup->gameObject().AddComponent<CanvasGroup>();
    EXPECT_EQ(ui.Raycast(centre), panel) << "a later canvas is on top";
    high->sortingOrder = -1;
    EXPECT_EQ(ui.Raycast(centre), front) << "sortingOrder, not creation, decides";
    high->sortingOrder = 3;
    group->blocksRaycasts = false;
    EXPECT_EQ(ui.Raycast(centre), front) << "a group that does not block lets taps through";
    group->blocksRaycasts = true;
    // The group blocks again, but with its only image inactive there is nothing in it to hit, so
    // the ray goes on to the lower canvas.
    panel->gameObject().SetActive(false);
    EXPECT_EQ(ui.Raycast(centre), front);
    EXPECT_TRUE(ui.IsPointerOverUI(centre));
}

TEST_F(UISystemTest, ClippedPartsAreNeitherDrawnUnclippedNorHit) {
    Canvas* canvas = MakeCanvas("canvas");
    UIRect* view = Node("view", canvas, {200, 200});
    view->clipChildren = true;
    Image* wide = ImageNode("wide", view, {800, 100});
    ImageNode("scrolled-away", view, {100, 100}, {0, 400}); // wholly outside the clip: not drawn at all
    ImageNode("after", canvas, {10, 10}, {500, 0});
    Draw();
    std::vector<std::string> ops;
    for (const PaintCall& c : painter.calls)
        ops.push_back(c.op + ":" + c.name);
    // The clip is pushed before the children and popped before the next sibling, so "after" is
    // drawn unclipped. The painter has to cut "wide" itself, as it gets an ordinary sprite call.
    EXPECT_EQ(ops, (Names{"clip:", "sprite:wide", "unclip:", "sprite:after"}));
    ExpectRectNear(painter.calls[0].rect, {860, 440, 200, 200});
    EXPECT_EQ(ui.Raycast({960, 540}), wide);
    // The image spans x from 560 to 1360 but the clip only 860 to 1060, so hit testing must apply
    // the clip too.
    EXPECT_EQ(ui.Raycast({700, 540}), nullptr) << "inside the image but outside the clip";
}

TEST_F(UISystemTest, ImageTypesAndBlurPanelReachThePainter) {
    Canvas* canvas = MakeCanvas("canvas");
    ImageNode("bg", canvas, {1920, 1080});
    Image* sliced = ImageNode("sliced", canvas, {300, 100});
    sliced->type = Image::Type::SLICED;
    sliced->border = 12;
    Image* bar = ImageNode("bar", canvas, {400, 40});
    bar->type = Image::Type::FILLED;
    bar->fillMethod = FillMethod::RADIAL_360;
    bar->fillAmount = 0.25f;
    bar->fillOrigin = 2;
    bar->fillClockwise = false;
    Image* empty = ImageNode("empty", canvas);
    empty->type = Image::Type::FILLED;
    // A fill of zero must produce no call, which is why "empty" is absent from the list below.
    empty->fillAmount = 0;
    Image* portrait = ImageNode("portrait", canvas, {400, 100});
    portrait->preserveAspect = true;
    // Height limits the fit: 100 tall at aspect 2 is 200 wide, so x starts at 960 - 100 = 860.
    portrait->spriteAspect = 2.0f; // 200x100 centred in 400x100
    auto* blur = Node("blur", canvas, {1920, 1080})->gameObject().AddComponent<BlurPanel>();
    blur->strength = 0.8f;
    ImageNode("dialog", canvas);
    Draw();

    std::vector<std::string> ops;
    for (const PaintCall& c : painter.calls)
        ops.push_back(c.op + ":" + c.name);
    // The blur panel issues two calls, the blur and then a rect, after the siblings below it and
    // before the dialog, so the dialog stays sharp on top.
    EXPECT_EQ(ops, (Names{"sprite:bg", "sliced:sliced", "filled:bar", "sprite:portrait",
                          "blur:", "rect:", "sprite:dialog"}));
    EXPECT_FLOAT_EQ(FindCall("sliced", "sliced")->value, 12.0f);
    const FillSpec& fill = FindCall("filled", "bar")->fill;
    EXPECT_EQ(fill.method, FillMethod::RADIAL_360);
    EXPECT_FLOAT_EQ(fill.amount, 0.25f);
    EXPECT_EQ(fill.origin, 2);
    EXPECT_FALSE(fill.clockwise);
    ExpectRectNear(FindCall("sprite", "portrait")->rect, {860, 490, 200, 100});
    EXPECT_FLOAT_EQ(FindCall("blur", "")->value, 0.8f);
}
