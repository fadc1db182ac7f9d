/*
 * Drives the input system with hand-built SDL events and reads the result through the static Input
 * queries. HandleEvent only queues; the next engine.Step() commits the queue in its INPUT phase,
 * and the queries then describe that frame until the following step. Keys, pads, fingers, the
 * mouse and scripted values all feed the same named buttons and axes, so the tests cover both each
 * source alone and how sources combine. Events given to one Frame call count as having arrived
 * between two frames, in the order listed.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {
SDL_Event Key(SDL_Scancode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    e.key.repeat = repeat;
    return e;
}
// Takes a stick position from -1 to 1 and scales it to SDL's 16-bit range. The cast drops the
// fraction, for example 0.6 becomes 19660, so readings are compared with a tolerance.
SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, float value01) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = Uint8(axis);
    e.caxis.value = Sint16(value01 * 32767);
    return e;
}
SDL_Event PadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = Uint8(button);
    return e;
}
// SDL reports fingers in 0..1 of the window, so the pixel position depends on the screen size
// given to the input system.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x01, float y01) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x01;
    e.tfinger.y = y01;
    return e;
}
// Motion and button data are different members of the SDL_Event union, so only the one matching
// the type may be filled. The which argument lets a test pass SDL_TOUCH_MOUSEID, the id SDL puts
// on mouse events it makes from touches.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

struct InputTest : ::testing::Test {
    Engine engine;
    // Refers to the engine's own service, so engine has to be declared first.
    InputSystem& input = engine.Service<InputSystem>();
    // Queues events, then runs one frame so they are committed.
    void Frame(std::initializer_list<SDL_Event> events = {}) {
        // All events are queued before the single step, so they are committed in the same frame.
        for (const SDL_Event& e : events)
            input.HandleEvent(e);
        engine.Step();
    }
    // One button's complete state in a frame. Held is the state at the end of the queue, while
    // down and up tell whether a press or release occurred in it, so both can be true at once.
    struct Edges {
        bool held, down, up;
        bool operator==(const Edges&) const = default;
    };
    Edges Read(const char* button) {
        return {Input::GetButton(button), Input::GetButtonDown(button), Input::GetButtonUp(button)};
    }
};
// TAPPED is a press and release inside one frame: both edges are set although the button is no
// longer held.
constexpr InputTest::Edges IDLE{false, false, false}, PRESSED{true, true, false}, HELD{true, false, false},
    RELEASED{false, false, true}, TAPPED{false, true, true};
} // namespace

TEST_F(InputTest, ButtonDownIsTrueInExactlyOneFramePerPress) {
    Frame({Key(SDL_SCANCODE_SPACE, true)});
    EXPECT_EQ(Read("Jump"), PRESSED);
    for (int i = 0; i < 3; ++i) {
        Frame({Key(SDL_SCANCODE_SPACE, true, /*repeat=*/true)}); // key repeat is not a new press
        EXPECT_EQ(Read("Jump"), HELD) << "frame " << i;
    }
    Frame({Key(SDL_SCANCODE_SPACE, false)});
    EXPECT_EQ(Read("Jump"), RELEASED);
    Frame();
    EXPECT_EQ(Read("Jump"), IDLE);
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesGiveOneDownAndOneUp) {
    // Sampling the key state once per frame would miss this tap; both edges come from the queued
    // events.
    Frame({Key(SDL_SCANCODE_SPACE, true), Key(SDL_SCANCODE_SPACE, false)});
    EXPECT_EQ(Read("Jump"), TAPPED);
    Frame();
    EXPECT_EQ(Read("Jump"), IDLE);

    // Released and pressed again between frames: held throughout, so no new edge on that frame's end.
    Frame({Key(SDL_SCANCODE_SPACE, true)});
    Frame({Key(SDL_SCANCODE_SPACE, false), Key(SDL_SCANCODE_SPACE, true)});
    // The release and the second press each leave their edge, and held is true because the press
    // came last.
    EXPECT_EQ(Read("Jump"), (Edges{true, true, true}));
}

TEST_F(InputTest, EventsQueuedDuringAFrameWaitForTheNext) {
    Frame();
    input.HandleEvent(Key(SDL_SCANCODE_SPACE, true));
    // The event is queued, but the queries still answer from the frame already committed.
    EXPECT_FALSE(Input::GetButton("Jump"));
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
}

TEST_F(InputTest, KeyboardAxes) {
    struct Case {
        std::vector<SDL_Scancode> keys;
        float horizontal, vertical;
    };
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{SDL_SCANCODE_RIGHT}, 1, 0},
        {{SDL_SCANCODE_A}, -1, 0},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, 0, 0},
        {{SDL_SCANCODE_W}, 0, 1},
        {{SDL_SCANCODE_DOWN, SDL_SCANCODE_D}, 1, -1},
        {{SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_A}, -1, 0},
    };
    for (const Case& c : cases) {
        // Keys of one case go down together. Opposite directions cancel, so Left with Right reads
        // 0, and Up with Down leaves just the -1 from A.
        for (SDL_Scancode k : c.keys)
            input.HandleEvent(Key(k, true));
        Frame();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
        // Letting go and running a frame returns both axes to neutral before the next case.
        for (SDL_Scancode k : c.keys)
            input.HandleEvent(Key(k, false));
        Frame();
    }
}

TEST_F(InputTest, GetAxisEasesKeysInAndSnapsOnReversal) {
    Frame({Key(SDL_SCANCODE_RIGHT, true)});
    // The eased value climbs by sensitivity / 60 in a frame, while the raw axis is at 1
    // immediately.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), InputSystem::DEFAULT_SENSITIVITY / 60);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    engine.StepFrames(30);
    // Exact equality holds because the climb stops at 1 instead of overshooting.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    Frame({Key(SDL_SCANCODE_RIGHT, false), Key(SDL_SCANCODE_LEFT, true)});
    // On reversal the value drops to 0 before easing the other way. Without that snap, this frame
    // would still read close to +1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -InputSystem::DEFAULT_SENSITIVITY / 60);
}

TEST_F(InputTest, PadStickHasARadialDeadZoneAndFeedsTheMoveAxes) {
    struct Case {
        float x, y, horizontal, vertical;
    };
    // The expected values fit a dead zone of 0.2 with the rest rescaled: (0.6 - 0.2) / (1 - 0.2) =
    // 0.5. It applies to the stick's length and not to each axis, so (0.15, 0.1), about 0.18 long,
    // reads as zero.
    for (Case c : {Case{0.1f, 0, 0, 0}, Case{0.15f, 0.1f, 0, 0}, Case{0.6f, 0, 0.5f, 0}, Case{1, 0, 1, 0},
                   Case{-1, 0, -1, 0}, Case{0, 0.6f, 0, -0.5f} /* SDL's y points down */}) {
        // Both axes are sent every time, because a stick keeps its last value and would leak into
        // the next case.
        Frame({PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, c.x), PadAxis(3, SDL_CONTROLLER_AXIS_LEFTY, c.y)});
        EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), c.horizontal, 1e-3f) << c.x << "," << c.y;
        EXPECT_NEAR(Input::GetAxisRaw("Vertical"), c.vertical, 1e-3f) << c.x << "," << c.y;
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.horizontal, 1e-3f) << "sticks are not eased";
    }
    // The stick is centred in the same frame, so the 1 read below can only come from the D-pad.
    Frame({PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 0), PadAxis(3, SDL_CONTROLLER_AXIS_LEFTY, 0),
           PadButton(3, SDL_CONTROLLER_BUTTON_DPAD_UP, true)});
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
}

TEST_F(InputTest, PadButtonsAreBindableAndRemovingThePadReleasesThem) {
    input.BindPadButton("Dash", SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    Frame({PadButton(5, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true),
           PadButton(5, SDL_CONTROLLER_BUTTON_A, true)});
    EXPECT_EQ(Read("Dash"), PRESSED);
    EXPECT_EQ(Read("Jump"), PRESSED) << "default binding";
    EXPECT_EQ(Input::lastDeviceKind(), InputDeviceKind::GAMEPAD);
    input.Rumble(0.5f, 0.2f); // a pad we never opened: nothing to do, nothing breaks

    // No button-up event is sent; losing the device must itself release what it held, or the
    // button would stay stuck.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 5;
    Frame({removed});
    EXPECT_EQ(Read("Dash"), RELEASED);
}

TEST_F(InputTest, RebindingReplacesDefaults) {
    input.ClearBindings("Jump");
    input.BindKey("Jump", SDL_SCANCODE_Z);
    // Space was the default for Jump, so no reaction shows that the old binding is gone and not
    // merely joined by the new one.
    Frame({Key(SDL_SCANCODE_SPACE, true)});
    EXPECT_EQ(Read("Jump"), IDLE);
    Frame({Key(SDL_SCANCODE_Z, true)});
    EXPECT_EQ(Read("Jump"), PRESSED);

    input.ClearBindings("Horizontal");
    input.BindAxisKeys("Horizontal", SDL_SCANCODE_Q, SDL_SCANCODE_E);
    // Right is pressed too: were its default still bound, it would cancel Q and give 0 instead of
    // -1.
    Frame({Key(SDL_SCANCODE_RIGHT, true), Key(SDL_SCANCODE_Q, true)});
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
}

TEST_F(InputTest, LastDeviceFollowsTheLatestInput) {
    // Touch is the answer before any input has arrived.
    EXPECT_EQ(Input::lastDeviceKind(), InputDeviceKind::TOUCH);
    Frame({Key(SDL_SCANCODE_J, true)});
    EXPECT_EQ(Input::lastDeviceKind(), InputDeviceKind::KEYBOARD);
    // A drift that counted as input would flip the reported device to the pad while the player is
    // typing.
    Frame({PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 0.05f)});
    EXPECT_EQ(Input::lastDeviceKind(), InputDeviceKind::KEYBOARD) << "stick drift inside the dead zone";
    Frame({PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 0.9f)});
    EXPECT_EQ(Input::lastDeviceKind(), InputDeviceKind::GAMEPAD);
    Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    EXPECT_EQ(Input::lastDeviceKind(), InputDeviceKind::TOUCH);
}

// Uses a 1000 by 500 screen, so a finger at (0.2, 0.6) is at pixel (200, 300).
struct TouchTest : InputTest {
    void SetUp() override { input.SetScreenSize(1000, 500); }
    float H() { return Input::GetAxisRaw("Horizontal"); }
    float V() { return Input::GetAxisRaw("Vertical"); }
};

TEST_F(TouchTest, VirtualStickCapturesOneFingerAndClampsToItsRadius) {
    input.AddVirtualStick("Horizontal", "Vertical", {200, 300}, 100);
    Frame({Finger(SDL_FINGERDOWN, 7, 0.2f, 0.6f)}); // (200, 300) px: the centre
    EXPECT_EQ(H(), 0.0f);
    // Pixel x is 250, which is 50 from the centre with a radius of 100, hence 0.5.
    Frame({Finger(SDL_FINGERMOTION, 7, 0.25f, 0.6f)});
    EXPECT_NEAR(H(), 0.5f, 1e-4f);
    Frame({Finger(SDL_FINGERMOTION, 7, 0.9f, 0.6f)}); // far outside: clamped
    EXPECT_NEAR(H(), 1.0f, 1e-4f);
    // The offset is about 141 long and is cut to the radius, keeping its direction: 0.7071 on each
    // axis. Screen y grows downwards, so the sign is flipped for the vertical axis.
    Frame({Finger(SDL_FINGERMOTION, 7, 0.3f, 0.4f)}); // (+100, -100) px: up and right, length 1
    EXPECT_NEAR(H(), 0.7071f, 1e-3f);
    EXPECT_NEAR(V(), 0.7071f, 1e-3f);

    // A second finger in the zone does not steal the stick.
    Frame({Finger(SDL_FINGERDOWN, 8, 0.15f, 0.6f), Finger(SDL_FINGERMOTION, 8, 0.1f, 0.6f)});
    EXPECT_NEAR(H(), 0.7071f, 1e-3f);
    Frame({Finger(SDL_FINGERUP, 7, 0.3f, 0.4f)});
    // Finger 8 is still down inside the zone, yet it does not inherit the stick when the capturing
    // finger lifts.
    EXPECT_EQ(H(), 0.0f);
    EXPECT_EQ(V(), 0.0f);

    // A finger that lands outside and slides in is not captured.
    Frame({Finger(SDL_FINGERDOWN, 9, 0.8f, 0.6f), Finger(SDL_FINGERMOTION, 9, 0.25f, 0.6f)});
    EXPECT_EQ(H(), 0.0f);
}

TEST_F(TouchTest, VirtualButtonPressedByFingerOrMouse) {
    // The rect is x, y, width and height in pixels: x from 800 to 1000 and y from 0 to 200.
    input.AddVirtualButton("Fire1", Rect{800, 0, 200, 200});
    Frame({Finger(SDL_FINGERDOWN, 1, 0.9f, 0.2f)}); // (900, 100)
    EXPECT_EQ(Read("Fire1"), PRESSED);
    // The second finger lands before the first lifts, so the button is never free and no new edge
    // appears.
    Frame({Finger(SDL_FINGERDOWN, 2, 0.85f, 0.1f), Finger(SDL_FINGERUP, 1, 0.9f, 0.2f)});
    EXPECT_EQ(Read("Fire1"), HELD) << "another finger still holds it";
    Frame({Finger(SDL_FINGERUP, 2, 0.85f, 0.1f)});
    EXPECT_EQ(Read("Fire1"), RELEASED);

    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 900, 100), Mouse(SDL_MOUSEBUTTONUP, 900, 100)});
    EXPECT_EQ(Read("Fire1"), TAPPED);
    // If the copy counted, a single touch would press the button twice, once as a finger and once
    // as the mouse.
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 900, 100, SDL_TOUCH_MOUSEID)}); // SDL's copy of a touch
    EXPECT_EQ(Read("Fire1"), IDLE);
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 100, 100)});
    EXPECT_EQ(Read("Fire1"), IDLE) << "outside the rect";
}

TEST_F(TouchTest, PointerEventsCarrySmallIdsAndPixels) {
    struct Hit {
        char kind;
        int id;
        Vector2 px;
        bool operator==(const Hit&) const = default;
    };
    std::vector<Hit> hits;
    input.onPointerDown.Subscribe([&](int id, Vector2 p) { hits.push_back({'d', id, p}); });
    input.onPointerMove.Subscribe([&](int id, Vector2 p) { hits.push_back({'m', id, p}); });
    input.onPointerUp.Subscribe([&](int id, Vector2 p) { hits.push_back({'u', id, p}); });
    // The mouse is pointer 0 and fingers take the lowest free id from 1 up. SDL finger 9001 gets 1
    // and 42 gets 2; after 9001 lifts, finger 77 reuses 1.
    Frame({Mouse(SDL_MOUSEMOTION, 5, 5), // no button held: not a finger
           Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Mouse(SDL_MOUSEMOTION, 11, 21),
           Mouse(SDL_MOUSEBUTTONUP, 11, 21), Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f),
           Finger(SDL_FINGERDOWN, 42, 0.1f, 0.2f), Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f),
           Finger(SDL_FINGERDOWN, 77, 1.0f, 1.0f)});
    std::vector<Hit> want = {{'d', 0, {10, 20}},   {'m', 0, {11, 21}},   {'u', 0, {11, 21}},
                             {'d', 1, {500, 250}}, {'d', 2, {100, 100}}, {'u', 1, {500, 250}},
                             {'d', 1, {1000, 500}}};
    EXPECT_EQ(hits, want);
}

TEST_F(InputTest, ScriptedInputCombinesWithDevices) {
    input.SetScriptedButton("Jump", true);
    EXPECT_FALSE(Input::GetButton("Jump")) << "scripted input lands in the next INPUT phase";
    Frame();
    EXPECT_EQ(Read("Jump"), PRESSED);
    Frame({Key(SDL_SCANCODE_SPACE, true)});
    // The button is already held by the script, so the key adds no second down edge. The sources
    // are merged first and the edges taken from the result.
    EXPECT_EQ(Read("Jump"), HELD);
    input.SetScriptedButton("Jump", false);
    Frame();
    EXPECT_EQ(Read("Jump"), HELD) << "the key still holds it";
    Frame({Key(SDL_SCANCODE_SPACE, false)});
    EXPECT_EQ(Read("Jump"), RELEASED);

    input.SetScriptedAxis("Horizontal", 0.3f);
    Frame({Key(SDL_SCANCODE_LEFT, true)});
    // The key's -1 beats the scripted 0.3; the two are not added together.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f) << "the larger magnitude wins";
    Frame({Key(SDL_SCANCODE_LEFT, false)});
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.3f);
    // A scripted axis is not eased: the smoothed query gives the full 0.3 as well.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.3f);

    input.SetScriptedButton("AutoGuard", true); // a name no device feeds
    // Scripting an unknown name is enough to create the button, with normal edges.
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("AutoGuard"));
}

TEST_F(InputTest, BackKeyIsEscapeOrTheDeviceBackKey) {
    for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        Frame({Key(key, true)});
        EXPECT_TRUE(Input::GetBackKeyDown()) << key;
        Frame();
        EXPECT_FALSE(Input::GetBackKeyDown()) << "held is not a new press";
        Frame({Key(key, false)});
    }
    // Backspace is a text key and must not be taken for the back key.
    Frame({Key(SDL_SCANCODE_BACKSPACE, true)});
    EXPECT_FALSE(Input::GetBackKeyDown());
}

TEST_F(InputTest, UnknownNamesReadAsIdleAndLogOnce) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Input::GetButton("Teleport"));
        EXPECT_FALSE(Input::GetButtonDown("Teleport"));
        EXPECT_FALSE(Input::GetButtonUp("Teleport"));
        EXPECT_EQ(Input::GetAxis("Tilt"), 0.0f);
        EXPECT_EQ(Input::GetAxisRaw("Tilt"), 0.0f);
        Frame();
    }
    // Fifteen queries over three frames leave two lines: one per unknown name, not one per query,
    // per frame or per kind of query.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("Teleport"));
    EXPECT_TRUE(log.Contains("Tilt"));
}

TEST_F(TouchTest, LosingFocusReleasesKeysAndFingers) {
    input.AddVirtualButton("Fire1", Rect{800, 0, 200, 200});
    int ups = 0;
    input.onPointerUp.Subscribe([&](int, Vector2) { ++ups; });
    Frame({Key(SDL_SCANCODE_RIGHT, true), Key(SDL_SCANCODE_SPACE, true),
           Finger(SDL_FINGERDOWN, 1, 0.9f, 0.1f), PadButton(2, SDL_CONTROLLER_BUTTON_X, true)});
    // Set before the focus event's frame, so both are committed together and the scripted value
    // still survives.
    input.SetScriptedButton("Guard", true);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Frame({focus});
    EXPECT_EQ(Read("Jump"), RELEASED);
    EXPECT_EQ(Read("Fire1"), RELEASED);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // The finger still down gets a pointer-up, so listeners that track a drag or press can finish
    // it.
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(Input::GetButton("Guard")) << "scripted input is not a device";

    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    Frame({Finger(SDL_FINGERDOWN, 4, 0.9f, 0.1f), background});
    // The press queued ahead of the background event still counts, then is released in the same
    // frame, giving both edges.
    EXPECT_EQ(Read("Fire1"), TAPPED);
}

TEST_F(InputTest, WhileKeysAreSuspendedNoKeyOrPadPressReachesTheGame) {
    Frame({Key(SDL_SCANCODE_SPACE, true), PadButton(2, SDL_CONTROLLER_BUTTON_X, true),
           PadAxis(2, SDL_CONTROLLER_AXIS_LEFTX, 1.0f)});
    input.SetScriptedButton("Guard", true);
    input.SetKeysSuspended(true);
    Frame({Key(SDL_SCANCODE_ESCAPE, true), Key(SDL_SCANCODE_RETURN, true)});
    // Suspension releases held keys with a normal up edge, although no key-up event was sent.
    EXPECT_EQ(Read("Jump"), RELEASED) << "a key held when the screen came up lets go";
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f) << "and so does the pad's stick";
    EXPECT_FALSE(Input::GetBackKeyDown());
    EXPECT_TRUE(Input::GetButton("Guard")) << "scripted input is not a device";
    // Events that arrive during the suspension do not move the axis, even with the stick pushed
    // fully over.
    Frame({PadButton(2, SDL_CONTROLLER_BUTTON_X, true), PadAxis(2, SDL_CONTROLLER_AXIS_LEFTX, -1.0f)});
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);

    input.SetKeysSuspended(false);
    Frame();
    EXPECT_FALSE(Input::GetBackKeyDown()) << "a press made during the suspension is not replayed after it";
    // Space has had no key-up event at all, yet ending the suspension does not bring the hold
    // back.
    EXPECT_EQ(Read("Jump"), IDLE);
    // Escape was last reported as down, so the release goes first, and the press after it is a new
    // one.
    Frame({Key(SDL_SCANCODE_ESCAPE, false), Key(SDL_SCANCODE_ESCAPE, true)});
    EXPECT_TRUE(Input::GetBackKeyDown());
}
