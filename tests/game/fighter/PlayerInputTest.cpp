/*
 * Checks three things: how InputManager turns named axes and buttons into a direction and flags,
 * how InputGUIHandle shows, hides, fills and fades its widgets, and how a simple walker moves and
 * jumps. Input is scripted on the InputSystem, a Step makes it current, and only then does
 * UpdateInput sample it. Timed behaviour is measured in engine frames, with 60 frames making one
 * second.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/fighter/ControlBindings.h"
#include "game/fighter/InputGUIHandle.h"
#include "game/fighter/InputManager.h"

using namespace vaeloria;

namespace {

// The stick's strength is dropped and only its direction kept: (0.3, 0.3) has length 0.424 and
// becomes (0.7071, 0.7071), while -0.25 becomes -1. An input as small as 0.000001 counts as no
// direction and gives zero instead of being scaled up.
TEST(PlayerInputTest, StickGivesADirectionOnly) {
    struct Case {
        float x, y, ex, ey;
    };
    for (Case c : {Case{0.3f, 0.3f, 0.70710678f, 0.70710678f}, Case{0.000001f, 0, 0, 0}, Case{0, 0, 0, 0},
                   Case{-0.25f, 0, -1, 0}, Case{0, 1, 0, 1}, Case{0.6f, -0.8f, 0.6f, -0.8f}}) {
        // Normalise writes its result into its arguments, so it works on copies and the failure
        // text can still show the input.
        float x = c.x, y = c.y;
        InputManager::Normalise(x, y);
        EXPECT_NEAR(x, c.ex, 1e-4f) << c.x << "," << c.y;
        EXPECT_NEAR(y, c.ey, 1e-4f) << c.x << "," << c.y;
    }
}

TEST(PlayerInputTest, SamplesNamedAxesAndButtonsWithOneFramePresses) {
    engine::Engine engine;
    auto& input = engine.Service<engine::InputSystem>();
    RegisterControlBindings(input);
    InputManager in;
    input.SetScriptedAxis("Horizontal", 0.3f);
    input.SetScriptedAxis("Vertical", 0.3f);
    // The buttons stay scripted down from here on; only BLOCK is released later. The second frame
    // therefore tests held buttons, not released ones.
    for (const char* b :
         {"ATK", "KI", "TELEPORT", "COMBO", "TRANSFORM_POWER", "SPECIAL", "PUSH_KI", "BLOCK", "CHARGE"})
        input.SetScriptedButton(b, true);
    engine.Step();
    in.UpdateInput();
    EXPECT_NEAR(in.moveX, 0.7071f, 1e-4f);
    EXPECT_NEAR(in.moveY, 0.7071f, 1e-4f);
    EXPECT_TRUE(in.attack && in.ki && in.teleport && in.combo && in.transformPress && in.specialPress &&
                in.pushki);
    EXPECT_TRUE(in.blockHold && in.charge);
    EXPECT_FALSE(in.counter) << "no control sets it";
    engine.Step();
    in.UpdateInput();
    EXPECT_FALSE(in.attack || in.ki || in.teleport || in.combo || in.transformPress || in.specialPress ||
                 in.pushki)
        << "a press is seen in exactly one frame";
    EXPECT_TRUE(in.blockHold && in.charge) << "holds stay while held";
    // With both axes at zero the direction must be exactly zero, which is why the checks below use
    // no tolerance.
    input.SetScriptedButton("BLOCK", false);
    input.SetScriptedAxis("Horizontal", 0);
    input.SetScriptedAxis("Vertical", 0);
    engine.Step();
    in.UpdateInput();
    EXPECT_FALSE(in.blockHold);
    EXPECT_EQ(in.moveX, 0);
    EXPECT_EQ(in.moveY, 0);
}

struct ControlPanelTest : ::testing::Test {
    engine::Engine engine;
    // Relies on the engine member declared above it, since members are initialised in order of
    // declaration.
    InputGUIHandle* gui = engine::GameObject::Create("controls")->AddComponent<InputGUIHandle>();
    // A plain child object is enough, because the tests look at whether a button is active and
    // never click it.
    engine::GameObject* Button(const char* name) {
        return engine::GameObject::Create(name, &gui->transform());
    }
    void SetUp() override {
        gui->comboBtn = Button("combo");
        gui->pushBtn = Button("push");
        gui->specialBtn = Button("special");
        gui->transformBtn = Button("transform");
        // The fill image sits on the transform button itself, so hiding the button hides the gauge
        // with it.
        gui->loading_transform = gui->transformBtn->AddComponent<engine::Image>();
        gui->loading_text = Button("caption")->AddComponent<engine::Text>();
        gui->panelGroup = gui->gameObject().AddComponent<engine::CanvasGroup>();
        // Starts hidden so that ShowCombo has a visible effect.
        gui->comboBtn->SetActive(false);
    }
};

// The percentage is truncated, so 0.999 reads "99%" and the caption turns to "UP" only at 1.0.
// Above that, per_up keeps growing, to 140 for 1.4, while the fill stops at 1.
TEST_F(ControlPanelTest, GaugeCaptionsAndFill) {
    struct Case {
        float ki;
        const char* caption;
        int percent;
    };
    for (Case c : {Case{0, "0%", 0}, Case{0.45f, "45%", 45}, Case{0.999f, "99%", 99}, Case{1.0f, "UP", 100},
                   Case{1.4f, "UP", 140}}) {
        gui->UpdateTransform(c.ki);
        EXPECT_EQ(gui->loading_text->text(), c.caption) << c.ki;
        EXPECT_EQ(gui->per_up, c.percent);
        EXPECT_FLOAT_EQ(gui->loading_transform->fillAmount, std::min(c.ki, 1.0f));
    }
    // The last case left the caption at "UP", so "0%" shows that the refresh resets it.
    gui->RefreshTransform(true);
    EXPECT_EQ(gui->loading_text->text(), "0%");
    EXPECT_TRUE(gui->transformBtn->activeSelf()) << "a refresh does not re-show or hide the button";
    gui->RefreshTransform(false);
    EXPECT_FALSE(gui->transformBtn->activeSelf());
}

TEST_F(ControlPanelTest, ComboButtonTimerRestartsAndHideCancelsIt) {
    gui->ShowCombo(1);
    EXPECT_TRUE(gui->comboBtn->activeSelf());
    engine.StepFrames(30);
    gui->ShowCombo(1); // restarts the second
    engine.StepFrames(45);
    EXPECT_TRUE(gui->comboBtn->activeSelf()) << "75 frames after the first show, 45 after the second";
    // Now 65 frames have passed since the second show, beyond the 60 of its one second.
    engine.StepFrames(20);
    EXPECT_FALSE(gui->comboBtn->activeSelf());

    gui->ShowCombo(1);
    gui->HideCombo();
    EXPECT_FALSE(gui->comboBtn->activeSelf());
    gui->comboBtn->SetActive(true); // shown by something else: no stale timer hides it
    // Longer than the one second passed to ShowCombo, so a timer that outlived HideCombo would
    // have fired by now.
    engine.StepFrames(90);
    EXPECT_TRUE(gui->comboBtn->activeSelf());
}

TEST_F(ControlPanelTest, ContextButtonsAndEntrance) {
    gui->EnableSpecial(false);
    EXPECT_FALSE(gui->specialBtn->activeSelf());
    gui->EnableSpecial(true);
    EXPECT_TRUE(gui->specialBtn->activeSelf());
    gui->HidePush();
    EXPECT_FALSE(gui->pushBtn->activeSelf());
    gui->ShowPush();
    EXPECT_TRUE(gui->pushBtn->activeSelf());

    // Hiding takes effect at once, with no step needed, whereas showing fades in over several
    // frames: partly visible after 3, fully after 33.
    gui->ShowControl(false);
    EXPECT_EQ(gui->panelGroup->alpha, 0);
    gui->ShowControl(true);
    engine.StepFrames(3);
    EXPECT_GT(gui->panelGroup->alpha, 0);
    EXPECT_LT(gui->panelGroup->alpha, 1);
    engine.StepFrames(30);
    EXPECT_FLOAT_EQ(gui->panelGroup->alpha, 1);
    gui->ShowControl(false);
    engine.StepFrames(5);
    EXPECT_EQ(gui->panelGroup->alpha, 0) << "a hide stops a running entrance";
}

// No widget is assigned to this handle, so each call must cope with null pointers. The 70 frames
// also let the one-second combo timer run out, and the gauge value is still recorded as 50.
TEST(PlayerInputTest, BarePanelIgnoresEveryCall) {
    engine::Engine engine;
    InputGUIHandle* gui = InputGUIHandle::I();
    gui->EnableSpecial(true);
    gui->UpdateTransform(0.5f);
    gui->ShowCombo(1);
    gui->ShowPush();
    gui->ShowControl(true);
    gui->RefreshTransform(false);
    engine.StepFrames(70);
    EXPECT_EQ(gui->per_up, 50);
}

} // namespace

#include "game/fighter/CharacterController2D.h"
#include "game/fighter/MapInfo.h"

namespace {

TEST(CharacterController2DTest, WalksWithTheAxisAndJumpsOnlyFromTheGround) {
    engine::Engine engine;
    auto& input = engine.Service<engine::InputSystem>();
    auto* stage = engine::GameObject::Create("stage");
    stage->tag = MapInfo::TAG;
    stage->AddComponent<MapInfo>()->limitMoveBottom = 0;
    auto* walker = engine::GameObject::Create("walker")->AddComponent<vaeloria::CharacterController2D>();
    input.SetScriptedAxis("Horizontal", 1);
    // Scripted up first, so that setting it to true later counts as a fresh press.
    input.SetScriptedButton("Jump", false);
    engine.StepFrames(61);
    EXPECT_NEAR(walker->transform().position().x, 5, 0.1f) << "m_MaxSpeed units in a second";
    EXPECT_FLOAT_EQ(walker->transform().position().y, 0);
    EXPECT_TRUE(walker->m_Grounded);
    input.SetScriptedButton("Jump", true);
    engine.StepFrames(10);
    EXPECT_GT(walker->transform().position().y, 0.2f);
    EXPECT_FALSE(walker->m_Grounded);
    // Jump is still held during these frames, so a walker that jumped again on landing could be
    // off the ground at the end.
    engine.StepFrames(120);
    EXPECT_FLOAT_EQ(walker->transform().position().y, 0) << "back on the ground, one jump per press";
}

} // namespace
