/*
 * Scrolls a 1200 unit content through a 300 unit viewport and checks position, dragging, inertia,
 * clipping and ScrollIntoView. The normalized y is 1 at the top and 0 at the bottom, so with 900
 * units hidden, scrolling down by d units gives 1 - d / 900. Pointer events use screen pixels with
 * y down, so moving the finger to a smaller y pushes the content up and lowers the normalized
 * value. The fixture collects change notifications in changes, and Fling steps the engine between
 * moves to give the drag a speed.
 */
#include <gtest/gtest.h>

#include "engine/widgets/Button.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/VerticalLayoutGroup.h"
#include "tests/engine/widgets/WidgetTestFixture.h"

using namespace engine;
using namespace widgets_test;

namespace {

// A 400x300 list in the middle of the screen (screen x 760..1160, y 390..690) with 1200 units of content:
// 900 hidden. The viewport's canvas bottom is at y 390.
struct ScrollRectTest : WidgetFixture {
    Canvas* canvas = MakeCanvas("canvas");
    // The ScrollRect sits on this node and no viewport is assigned, so the node's own rect is what
    // the list scrolls in and clips to.
    Image* viewportImage = ImageNode("viewport", canvas, {400, 300});
    ScrollRect* scroll = viewportImage->gameObject().AddComponent<ScrollRect>();
    UIRect* content = Node("content", viewportImage, {0, 1200});
    std::vector<Vector2> changes;
    const Vector2 centre{960, 540};

    ScrollRectTest() {
        // Stretched across the viewport's top edge: a width delta of 0 means 400 wide, and the top
        // pivot makes added height extend downwards.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0, 1});
        scroll->content = content;
        scroll->horizontal = false;
        scroll->onValueChanged.Subscribe([this](Vector2 n) { changes.push_back(n); });
    }
    float Y() const { return scroll->normalizedPosition().y; }
    // Drags by `stepPx` screen pixels a frame for `frames` frames, then lifts.
    void Fling(Vector2 stepPx, int frames) {
        Vector2 p = centre;
        ui.PointerDown(0, p);
        for (int i = 0; i < frames; ++i) {
            p += stepPx;
            ui.PointerMove(0, p);
            // Time must pass between moves, since the release speed comes from distance over time:
            // 20 px in a 1/60 s frame is 1200 units/s.
            engine.Step();
        }
        ui.PointerUp(0, p);
    }
};

} // namespace

TEST_F(ScrollRectTest, NormalizedPositionRoundTripsAndClamps) {
    EXPECT_EQ(scroll->normalizedPosition(), (Vector2{0, 1})) << "starts at the top";
    for (float n : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        scroll->SetNormalizedPosition({0, n});
        EXPECT_NEAR(Y(), n, 1e-4f);
        // canvasRect().y is the content's bottom edge. At n = 0 it rests on the viewport's bottom
        // at 390; at n = 1 it lies 900 lower, at -510.
        EXPECT_NEAR(content->canvasRect().y, 390 - n * 900, 0.01f);
    }
    scroll->SetNormalizedPosition({0, 1.7f});
    EXPECT_FLOAT_EQ(Y(), 1.0f);
    scroll->SetNormalizedPosition({0, -0.5f});
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    // The five values of the loop all differ from the position before them, 1.7 clamps to the 1
    // already there, and -0.5 moves to 0: six changes.
    EXPECT_EQ(changes.size(), 6u) << "one notification per change, none for a repeated value";
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_EQ(changes.size(), 6u);

    // The delta is added to the stretched width: 400 + 400 = 800.
    content->SetSizeDelta({400, 1200}); // 800 wide content: hidden 400 across, but horizontal is off
    scroll->SetNormalizedPosition({1, 0});
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 0.0f);
    scroll->horizontal = true;
    scroll->SetNormalizedPosition({0.5f, 0});
    EXPECT_NEAR(scroll->normalizedPosition().x, 0.5f, 1e-4f);
}

TEST_F(ScrollRectTest, DragMovesContentAndClampsAtBothEnds) {
    ui.PointerDown(0, centre);
    ui.PointerMove(0, centre + Vector2{0, -5}); // under the drag threshold
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_FLOAT_EQ(Y(), 1.0f);
    ui.PointerMove(0, centre + Vector2{0, -140}); // finger up 140 px: content up 140 units
    EXPECT_TRUE(scroll->isDragging());
    // The whole 140 px count, including the part under the threshold: (900 - 140) / 900.
    EXPECT_NEAR(Y(), 760.0f / 900.0f, 1e-4f);
    ui.PointerMove(0, centre + Vector2{0, 360}); // far down: pinned at the top, no overshoot
    EXPECT_FLOAT_EQ(Y(), 1.0f);
    // Moves are given relative to the press, and the earlier overshoot at the top does not keep
    // the content from reaching the bottom.
    ui.PointerMove(0, centre + Vector2{0, -3000});
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    ui.PointerUp(0, centre + Vector2{0, -3000});
    EXPECT_FALSE(scroll->isDragging());
    ASSERT_FALSE(changes.empty());
    EXPECT_FLOAT_EQ(changes.back().y, 0.0f);
}

TEST_F(ScrollRectTest, DragScalesWithTheCanvas) {
    // The press point is the middle of the new screen, because the fixture's centre applies to
    // 1920x1080.
    SetScreen(1280, 720); // 2/3 px per unit: 100 px of finger is 150 units
    ui.PointerDown(0, {640, 360});
    ui.PointerMove(0, {640, 260});
    EXPECT_NEAR(Y(), 750.0f / 900.0f, 1e-4f);
    ui.PointerUp(0, {640, 260});
}

TEST_F(ScrollRectTest, InertiaGlidesDeceleratingThenStops) {
    Fling({0, -20}, 5); // 100 units up at 1200 units/s
    float released = Y();
    EXPECT_GT(scroll->velocity().y, 0.0f) << "content moving up has positive y speed; normalized y falls";
    engine.Step();
    float afterOne = Y();
    EXPECT_LT(afterOne, released);
    engine.Step();
    // Normalized y falls as the content glides up, so earlier minus later gives positive
    // distances.
    float firstFrame = released - afterOne, secondFrame = afterOne - Y();
    EXPECT_GT(secondFrame, 0.0f) << "keeps going";
    EXPECT_LT(secondFrame, firstFrame) << "slower each frame";
    engine.StepFrames(600);
    EXPECT_EQ(scroll->velocity(), Vector2{});
    float rest = Y();
    // Resting above 0 shows that the glide ended by slowing down, not by hitting the bottom edge.
    EXPECT_GT(rest, 0.0f);
    engine.StepFrames(10);
    EXPECT_FLOAT_EQ(Y(), rest);

    // 1200 px exceed the 900 units hidden, so the content reaches the edge while the finger is
    // still down.
    Fling({0, -200}, 6); // hard fling toward the bottom: stops dead at the edge
    engine.StepFrames(120);
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    EXPECT_EQ(scroll->velocity(), Vector2{});

    scroll->inertia = false;
    // Back to the top, so the 100 units of the next drag have room and any glide after it would
    // show.
    scroll->SetNormalizedPosition({0, 1});
    Fling({0, -20}, 5);
    float stopped = Y();
    engine.StepFrames(5);
    EXPECT_FLOAT_EQ(Y(), stopped);
}

TEST_F(ScrollRectTest, ButtonInListClicksOnTapButNotWhenTheListDrags) {
    Image* item = ImageNode("item", content, {300, 100});
    // Pinned to the top centre of the content, so the item is in view while the list is at its
    // start.
    item->rect()->SetAnchors({0.5f, 1}, {0.5f, 1});
    item->rect()->SetPivot({0.5f, 1});
    auto* button = item->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    const Vector2 onItem{960, 440}; // the item covers screen y 390..490

    ui.PointerDown(0, onItem);
    ui.PointerMove(0, onItem + Vector2{0, -4});
    ui.PointerUp(0, onItem + Vector2{0, -4});
    EXPECT_EQ(clicks, 1);

    ui.PointerDown(0, onItem);
    ui.PointerMove(0, onItem + Vector2{0, -40});
    EXPECT_FALSE(button->isPressed()) << "the drag took the gesture";
    // The release point is inside the button and equal to the press point, yet no click follows:
    // once a drag has taken the gesture, coming back does not return it.
    ui.PointerMove(0, onItem); // back over the button before lifting
    ui.PointerUp(0, onItem);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(scroll->normalizedPosition().y <= 1.0f);
}

TEST_F(ScrollRectTest, ContentGrowsWithItsLayoutAndClipsToTheViewport) {
    // The height now comes from the fitter and the rows, so the fixed 1200 is dropped first.
    content->SetSizeDelta({0, 0});
    content->gameObject().AddComponent<VerticalLayoutGroup>()->controlChildWidth = true;
    content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PREFERRED_SIZE;
    for (int i = 0; i < 2; ++i)
        ImageNode("row" + std::to_string(i), content, {0, 100});
    Draw();
    EXPECT_FLOAT_EQ(content->size().y, 200.0f);
    EXPECT_FLOAT_EQ(Y(), 1.0f) << "fits: sits at the top";
    ASSERT_GE(painter.calls.size(), 2u);
    EXPECT_EQ(painter.calls[1].op, "clip");
    ExpectRectNear(painter.calls[1].rect, {760, 390, 400, 300});
    EXPECT_EQ(painter.calls.back().op, "unclip");

    for (int i = 2; i < 6; ++i)
        ImageNode("row" + std::to_string(i), content, {0, 100});
    Draw();
    EXPECT_FLOAT_EQ(content->size().y, 600.0f);
    EXPECT_FLOAT_EQ(Y(), 1.0f);
    // Six rows are 600 units high in a 300 unit view, so 300 are hidden; at the bottom the last
    // row starts at 690 - 100 = 590.
    scroll->SetNormalizedPosition({0, 0});
    Draw();
    ExpectRectNear(FindCall("sprite", "row5")->rect, {760, 590, 400, 100}); // the last row at the bottom
}

TEST_F(ScrollRectTest, SeparateViewportAssignedLaterStillClips) {
    Canvas* other = MakeCanvas("other", 1);
    UIRect* root = Node("list", other, {600, 500});
    auto* list = root->gameObject().AddComponent<ScrollRect>();
    UIRect* view = Node("view", root, {400, 300}); // assigned after the ScrollRect was enabled
    UIRect* items = Node("items", view, {400, 900});
    ImageNode("item", items, {400, 900});
    // Here the viewport is a child of the ScrollRect's node, and content is a child of that
    // viewport.
    list->viewport = view;
    list->content = items;
    Draw();
    const PaintCall* clip = FindCall("clip", "");
    ASSERT_NE(clip, nullptr);
    ExpectRectNear(clip->rect, view->screenRect());
    // 900 units of items in a 300 unit view leave 600 hidden, so 0.5 means 300 scrolled.
    list->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(list->normalizedPosition().y, 0.5f, 1e-4f);
}

TEST_F(ScrollRectTest, ScrollIntoViewMovesTheLeastDistanceAndNoFurtherThanTheEdges) {
    // Items 100 high at 600..700 and 1100..1200 below the content's top; the view shows 300 of 1200.
    auto item = [this](float fromTop) {
        UIRect* r = Node("item", content, {400, 100});
        // Anchored and pivoted at the content's top left, so fromTop is the distance from the
        // content's top edge to the item's.
        r->SetAnchors({0, 1}, {0, 1});
        r->SetPivot({0, 1});
        r->SetAnchoredPosition({0, -fromTop});
        return r;
    };
    UIRect* middle = item(600);
    UIRect* last = item(1100);
    UIRect* first = item(0);
    scroll->ScrollIntoView(*middle);
    // The item ends at 700 and the view is 300 high, so 700 - 300 = 400 units are scrolled.
    EXPECT_NEAR(Y(), 1.0f - 400.0f / 900.0f, 1e-4f) << "its bottom edge meets the view's bottom";
    scroll->ScrollIntoView(*middle);
    EXPECT_NEAR(Y(), 1.0f - 400.0f / 900.0f, 1e-4f) << "already in view: nothing moves";
    scroll->ScrollIntoView(*last);
    // The last item ends at 1200, which needs 1200 - 300 = 900 units, exactly the bottom of the
    // range.
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    scroll->ScrollIntoView(*first);
    EXPECT_FLOAT_EQ(Y(), 1.0f);
    // Four calls, three notifications: the repeated one for middle changed nothing.
    EXPECT_EQ(changes.size(), 3u);
}
