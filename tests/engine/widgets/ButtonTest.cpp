/*
 * Drives a Button with raw pointer events and checks its clicks, its painted look and its
 * lifetime. The fixture counts clicks through a listener, and Tap sends a whole down, move, up
 * gesture with pointer 0. Tests of the look call Draw after changing state, then read the recorded
 * paint calls.
 */
#include <gtest/gtest.h>

#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "tests/engine/widgets/WidgetTestFixture.h"

using namespace engine;
using namespace widgets_test;

namespace {

// A 200x100 button in the middle of a 1920x1080 screen.
struct ButtonTest : WidgetFixture {
    // The initialisers build on one another, so canvas, image and button must keep this
    // declaration order.
    Canvas* canvas = MakeCanvas("canvas");
    Image* image = ImageNode("button", canvas, {200, 100});
    Button* button = image->gameObject().AddComponent<Button>();
    int clicks = 0;
    const Vector2 centre{960, 540};

    ButtonTest() {
        button->onClick.Subscribe([this] { ++clicks; });
    }
    void Tap(Vector2 down, Vector2 up) {
        ui.PointerDown(0, down);
        ui.PointerMove(0, up);
        ui.PointerUp(0, up);
    }
};

} // namespace

TEST_F(ButtonTest, ClicksOnlyWhenPressAndReleaseAreInside) {
    Tap(centre, centre + Vector2{30, 20});
    EXPECT_EQ(clicks, 1);
    Tap(centre, {1500, 540}); // dragged away
    EXPECT_EQ(clicks, 1);
    Tap({1500, 540}, centre); // pressed elsewhere
    EXPECT_EQ(clicks, 1);
    // The button covers screen y 490 to 590. The release at 600 is 10 px outside but 15 px from
    // the press, so it still counts; the next case ends 210 px from its press and does not.
    Tap({960, 585}, {960, 600}); // slid just off the bottom edge, within the move tolerance of the press
    EXPECT_EQ(clicks, 2);
    Tap(centre + Vector2{90, 0}, centre + Vector2{300, 0}); // off the edge and far from the press
    EXPECT_EQ(clicks, 2);
    ui.PointerUp(0, centre); // an up with no down
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, IgnoresPressesWhenNotInteractable) {
    button->interactable = false;
    Tap(centre, centre);
    EXPECT_EQ(clicks, 0);
    Draw();
    EXPECT_EQ(FindCall("sprite", "button")->color, button->disabledColor);

    button->interactable = true;
    auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
    group->interactable = false;
    // The button's own flag is true again here, so the group's flag alone blocks the click.
    Tap(centre, centre);
    EXPECT_EQ(clicks, 0) << "a CanvasGroup above disables it";
    Draw();
    EXPECT_EQ(FindCall("sprite", "button")->color, button->disabledColor);
    group->interactable = true;
    Tap(centre, centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressedLookTintsAndShrinksUntilRelease) {
    ui.PointerDown(0, centre);
    EXPECT_TRUE(button->isPressed());
    Draw();
    const PaintCall* pressed = FindCall("sprite", "button");
    EXPECT_EQ(pressed->color, button->pressedColor);
    // 200 x 100 shrinks to 190 x 95, so the corner moves in to 960 - 95 = 865 and 540 - 47.5 =
    // 492.5.
    ExpectRectNear(pressed->rect, {865, 492.5f, 190, 95}); // 0.95 about the centre pivot
    ui.PointerUp(0, centre);
    Draw();
    EXPECT_EQ(FindCall("sprite", "button")->color, Color::White());
    ExpectRectNear(FindCall("sprite", "button")->rect, {860, 490, 200, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, RemovedListenerIsNotCalledAndPointersAreIndependent) {
    int other = 0;
    auto token = button->onClick.Subscribe([&] { ++other; });
    Tap(centre, centre);
    button->onClick.Unsubscribe(token);
    Tap(centre, centre);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(clicks, 2);

    ui.PointerDown(1, centre);   // finger 1 on the button
    ui.PointerDown(2, {10, 10}); // finger 2 elsewhere
    ui.PointerUp(2, centre);     // finger 2 lifts over the button: it never pressed it
    EXPECT_EQ(clicks, 2);
    // The press belongs to pointer 1, so the click comes with its release, whatever finger 2 did
    // meanwhile.
    ui.PointerUp(1, centre);
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonTest, HandlerMayDestroyTheButton) {
    button->onClick.Subscribe([this] { Object::Destroy(&button->gameObject()); });
    Tap(centre, centre);
    // Lets the requested destruction take place; button and image must not be used from here on.
    engine.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.Raycast(centre), nullptr);
    Draw();
    EXPECT_TRUE(painter.calls.empty());
}
