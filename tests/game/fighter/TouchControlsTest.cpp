/*
 * Feeds SDL finger and key events to the InputSystem and checks what the touch panel makes of
 * them: named buttons, the floating stick, dimming, and a stored layout. Events are sent first and
 * take effect in the next Step, after which the test reads the result; stick axes and the pressed
 * look need a further step. Finger positions are pixels counted down from the top of a 1920 by
 * 1080 screen, while panel positions count up from the bottom. The layout is kept in PlayerPrefs,
 * outside the fixture, so it is deleted around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIRect.h"
#include "engine/widgets/UISystem.h"
#include "game/data/TouchLayout.h"
#include "game/fighter/ControlBindings.h"
#include "game/fighter/InputGUIHandle.h"
#include "game/fighter/InputManager.h"
#include "game/fighter/TouchControls.h"

using namespace vaeloria;

namespace {

struct TouchControlsTest : ::testing::Test {
    engine::Engine engine;
    engine::InputSystem& input = engine.Service<engine::InputSystem>();
    engine::Canvas* canvas = nullptr;
    InputGUIHandle* gui = nullptr;
    TouchControls* touch = nullptr;

    void SetUp() override {
        // The UI and the input system must agree on the screen size, or a finger sent to a
        // button's centre would land elsewhere.
        engine.Service<engine::UISystem>().SetScreenSize(1920, 1080);
        input.SetScreenSize(1920, 1080);
        RegisterControlBindings(input);
        // Has to come before Build, which reads the stored layout; a leftover one would move the
        // buttons these tests look for.
        engine::PlayerPrefs::DeleteKey(TouchLayout::PREF_KEY);
        auto* root = engine::GameObject::Create("hud");
        root->AddComponent<engine::UIRect>();
        canvas = root->AddComponent<engine::Canvas>();
        gui = TouchControls::Build(*canvas);
        touch = gui->gameObject().GetComponent<TouchControls>();
        engine.Step(); // the controls take their screen rects
    }
    void TearDown() override { engine::PlayerPrefs::DeleteKey(TouchLayout::PREF_KEY); }
    // SDL gives finger positions as fractions of the window, so pixel (400, 700) is sent as about
    // (0.208, 0.648). The id tells fingers apart, and motion and release must use the id of the
    // matching press.
    void Finger(Uint32 type, SDL_FingerID id, engine::Vector2 px) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = px.x / 1920.0f;
        e.tfinger.y = px.y / 1080.0f;
        input.HandleEvent(e);
    }
    // Reads the rect as it is now, so after a layout change a Step is needed before the result is
    // current. The name must belong to an existing control.
    engine::Vector2 Centre(const char* name) {
        engine::Rect r = touch->FindControl(name)->rect->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

TEST_F(TouchControlsTest, ButtonsAreLargeTargetsOnTheRightAndTheStickOnTheLeft) {
    for (const char* name :
         {"ATK", "KI", "TELEPORT", "BLOCK", "CHARGE", "SPECIAL", "COMBO", "TRANSFORM_POWER", "PUSH_KI"}) {
        const TouchControls::Control* c = touch->FindControl(name);
        ASSERT_TRUE(c) << name;
        engine::Rect r = c->rect->screenRect();
        EXPECT_GE(r.width, 150) << name;
        // Tests the left edge, so the whole button lies to the right of the stick's share of the
        // width.
        EXPECT_GT(r.x, 1920 * TouchControls::STICK_ZONE) << name << " clear of the stick zone";
        EXPECT_FALSE(c->image->sprite.empty());
    }
    // Both context buttons start hidden, although the loop above has shown that they already have
    // a place and a size.
    EXPECT_FALSE(gui->comboBtn->activeSelf());
    EXPECT_FALSE(gui->pushBtn->activeSelf());
    EXPECT_EQ(gui->loading_text->text(), "0%");
}

TEST_F(TouchControlsTest, ThumbAndFingerFeedTheNamedStickAndButtons) {
    InputManager in;
    // The stick floats to where the thumb lands, then a drag of a full radius deflects it fully.
    Finger(SDL_FINGERDOWN, 1, {400, 700});
    Finger(SDL_FINGERDOWN, 2, Centre("ATK"));
    engine.Step();
    in.UpdateInput();
    EXPECT_TRUE(in.attack);
    EXPECT_TRUE(touch->stickHeld());
    EXPECT_NEAR(touch->stickBase->anchoredPosition().x, 400, 0.5f);
    // The finger's y is turned over for the panel: 700 from the top is 380 from the bottom.
    EXPECT_NEAR(touch->stickBase->anchoredPosition().y, 1080 - 700, 0.5f);
    engine.Step(); // LateUpdate shows the press
    EXPECT_FLOAT_EQ(touch->FindControl("ATK")->rect->transform().localScale.x, TouchControls::PRESSED_SCALE);

    Finger(SDL_FINGERMOTION, 1, {400 + 300, 700 - 300}); // far past the rim, up and right
    engine.Step();
    engine.Step(); // the stick's axes arrive one frame later
    in.UpdateInput();
    // The drag of 300 right and 300 up is about 424 pixels long. It is cut to length 1, leaving
    // 0.7071 on each axis, and up on the screen gives a positive moveY.
    EXPECT_NEAR(in.moveX, 0.7071f, 1e-3f);
    EXPECT_NEAR(in.moveY, 0.7071f, 1e-3f);
    EXPECT_NEAR(touch->stickValue().Magnitude(), 1, 1e-4f);

    Finger(SDL_FINGERUP, 1, {700, 400});
    Finger(SDL_FINGERUP, 2, Centre("ATK"));
    // Two steps again, because the released stick's axes also arrive a frame late.
    engine.Step();
    engine.Step();
    in.UpdateInput();
    EXPECT_EQ(in.moveX, 0);
    EXPECT_FALSE(touch->stickHeld());
    // Once released, the stick goes back to its resting place instead of staying where the thumb
    // landed.
    EXPECT_EQ(touch->stickBase->anchoredPosition(), TouchControls::STICK_REST);
    engine.Step();
    EXPECT_FLOAT_EQ(touch->FindControl("ATK")->rect->transform().localScale.x, 1);
}

TEST_F(TouchControlsTest, HiddenContextButtonsAndAHiddenPanelTakeNoPresses) {
    Finger(SDL_FINGERDOWN, 1, Centre("COMBO"));
    engine.Step();
    EXPECT_FALSE(engine::Input::GetButton("COMBO"));
    // The finger is lifted before the button appears, so the press tested below is a new one and
    // not a finger already resting there.
    Finger(SDL_FINGERUP, 1, Centre("COMBO"));
    gui->ShowCombo(1);
    engine.Step();
    Finger(SDL_FINGERDOWN, 1, Centre("COMBO"));
    engine.Step();
    EXPECT_TRUE(engine::Input::GetButtonDown("COMBO"));
    Finger(SDL_FINGERUP, 1, Centre("COMBO"));
    engine.Step();

    gui->ShowControl(false);
    engine.Step();
    Finger(SDL_FINGERDOWN, 1, Centre("ATK"));
    // This point is in the stick's part of the screen, where a thumb would normally start the
    // stick, so its refusal comes from the hidden panel.
    Finger(SDL_FINGERDOWN, 2, {300, 700});
    engine.Step();
    EXPECT_FALSE(engine::Input::GetButton("ATK"));
    EXPECT_FALSE(touch->stickHeld());
}

TEST_F(TouchControlsTest, PanelDimsWhileAKeyboardIsUsed) {
    EXPECT_FLOAT_EQ(touch->dimGroup->alpha, 1);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_J;
    input.HandleEvent(key);
    engine.Step();
    EXPECT_TRUE(engine::Input::GetButton("ATK")) << "the keyboard feeds the same button";
    EXPECT_FLOAT_EQ(touch->dimGroup->alpha, TouchControls::DIMMED_ALPHA);
    // The button on the panel shows the press even though it came from the keyboard.
    EXPECT_FLOAT_EQ(touch->FindControl("ATK")->rect->transform().localScale.x, TouchControls::PRESSED_SCALE);
    // No key-up was sent for J, so a touch brings back full opacity even while a key is down.
    Finger(SDL_FINGERDOWN, 1, {300, 700});
    engine.Step();
    EXPECT_FLOAT_EQ(touch->dimGroup->alpha, 1);
}

TEST_F(TouchControlsTest, AStoredLayoutMovesSizesAndFadesAButtonWhereItIsDrawnAndWhereTouchesHitIt) {
    // Taken before the layout changes, so the test can later touch the place the button has left.
    const engine::Vector2 oldAtk = Centre("ATK");
    TouchLayout l = TouchLayout::Default();
    // A negative x counts from the right edge and y from the bottom, so the centre lands at pixel
    // (1220, 380).
    l.Find("ATK")->centre = {-700, 700};
    // The size is an index into SIZE_SCALES and not a factor: 2 picks the third scale, and 0 for
    // the stick below picks the first.
    l.Find("ATK")->size = 2;
    l.Find("ATK")->opacity = 0.6f;
    l.Find("KI")->centre = {-1620, 760}; // into the stick's part of the screen
    l.Find("STICK")->centre = {500, 300};
    l.Find("STICK")->size = 0;
    l.Store(); // the running panel follows at once
    engine.Step();
    engine::Rect atk = touch->FindControl("ATK")->rect->screenRect();
    EXPECT_FLOAT_EQ(atk.width, 230 * TouchLayout::SIZE_SCALES[2]);
    EXPECT_NEAR(atk.x + atk.width / 2, 1920 - 700, 0.5f);
    EXPECT_NEAR(atk.y + atk.height / 2, 1080 - 700, 0.5f);
    EXPECT_FLOAT_EQ(touch->FindControl("ATK")->group->alpha, 0.6f);
    EXPECT_EQ(touch->stickBase->anchoredPosition(), (engine::Vector2{500, 300}));
    EXPECT_FLOAT_EQ(touch->stickRadius, TouchControls::STICK_RADIUS * TouchLayout::SIZE_SCALES[0]);

    Finger(SDL_FINGERDOWN, 1, {atk.x + atk.width / 2, atk.y + atk.height / 2});
    // The second finger rests on the old position throughout. Once the first is lifted, only this
    // one remains, so ATK reading false shows that the old position no longer reacts.
    Finger(SDL_FINGERDOWN, 2, oldAtk);
    engine.Step();
    EXPECT_TRUE(engine::Input::GetButton("ATK")) << "pressed where it is drawn";
    Finger(SDL_FINGERUP, 1, {atk.x + atk.width / 2, atk.y + atk.height / 2});
    engine.Step();
    EXPECT_FALSE(engine::Input::GetButton("ATK")) << "the old place is empty";
    Finger(SDL_FINGERUP, 2, oldAtk);

    // A button moved into the stick's part keeps its touches: no stick starts under it.
    Finger(SDL_FINGERDOWN, 3, Centre("KI"));
    engine.Step();
    EXPECT_TRUE(engine::Input::GetButton("KI"));
    EXPECT_FALSE(touch->stickHeld());
    Finger(SDL_FINGERUP, 3, Centre("KI"));
    engine.Step();

    // A fresh battle's panel builds from the stored layout too.
    auto* other = engine::GameObject::Create("hud2");
    other->AddComponent<engine::UIRect>();
    auto* canvas2 = other->AddComponent<engine::Canvas>();
    auto* touch2 = TouchControls::Build(*canvas2)->gameObject().GetComponent<TouchControls>();
    // There is no Step after this Build, so the stored position must be applied during the build
    // itself.
    EXPECT_EQ(touch2->FindControl("ATK")->rect->anchoredPosition(), (engine::Vector2{-700, 700}));
}

} // namespace
