#pragma once
// Every input device fed into one table of named buttons and axes. The app hands each SDL event to
// HandleEvent; events wait in a queue and are applied at the start of the next frame (FramePhase::INPUT), so
// a button's Down and Up edges belong to exactly one frame, even when a press and its release both came
// between two frames.
//
// Sources, combined per name (buttons OR, axes by the largest magnitude):
//   keyboard     bindings of keys to buttons and of key pairs to axes ("Horizontal": arrows and A/D,
//                "Vertical": arrows and S/W); both keys of a pair held read 0
//   game pads    opened on SDL_CONTROLLERDEVICEADDED; left stick (radial dead zone) and d-pad feed
//                "Horizontal"/"Vertical"; pad buttons bound by name
//   touch/mouse  on-screen virtual sticks and buttons in screen pixels; the mouse's left button is a finger
//   scripted     SetScriptedButton / SetScriptedAxis, for tests and the autopilot
// Losing window focus or going to the background releases every key, pad button and finger (scripted input
// stays), since the matching up events may never come.
// Axes point right and up: +1 is right on "Horizontal" and up on "Vertical", whatever the device.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

enum class InputDeviceKind { TOUCH, KEYBOARD, GAMEPAD };

class InputSystem : public EngineService {
public:
    static constexpr float DEFAULT_DEAD_ZONE = 0.2f;   // of the stick's full throw
    static constexpr float DEFAULT_SENSITIVITY = 3.0f; // units per second GetAxis moves toward keys/d-pad

    explicit InputSystem(Engine& engine);
    ~InputSystem() override;

    // --- fed by the app ------------------------------------------------------------------------------------
    // Queues an SDL event; it takes effect in the next INPUT phase. Safe to call from pointer handlers.
    void HandleEvent(const SDL_Event& event);
    // The window's size in pixels: SDL touch positions are 0..1 and become pixels with it. Mouse events are
    // already in pixels. Until it is set, 1920x1080 is assumed (and the first touch logs one line).
    void SetScreenSize(int widthPx, int heightPx);
    Vector2 screenSize() const { return _screen; }

    // --- read by the game (Input forwards here) -----------------------------------------------------------
    // -1..1. GetAxis eases keys and the d-pad in at `sensitivity` units per second (snapping through 0 on a
    // reversal); sticks, virtual sticks and scripted values pass straight through. Unknown names: 0, log
    // once.
    float GetAxis(std::string_view name);
    float GetAxisRaw(std::string_view name);
    // Held now / pressed this frame / released this frame. Unknown names: false, log once.
    bool GetButton(std::string_view name);
    bool GetButtonDown(std::string_view name);
    bool GetButtonUp(std::string_view name);
    // Escape or the device back key (SDL_SCANCODE_AC_BACK) went down this frame: the "Back" button.
    bool GetBackKeyDown() const;
    // The device that gave the last input (mouse counts as TOUCH). TOUCH until anything else is used.
    InputDeviceKind lastDeviceKind() const { return _lastDevice; }

    // --- a screen over the game that takes the device ------------------------------------------------------
    // While suspended (a full-screen advert, as an ad network's own screen does on a phone), keys and pad
    // buttons do not reach the game: held ones read as released and new presses are dropped until resumed.
    // Pointers still reach the UI, whose topmost canvas is then that screen; scripted input is untouched.
    void SetKeysSuspended(bool suspended);
    bool keysSuspended() const { return _keysSuspended; }

    // --- bindings (a name is created on first use; a button or axis may have many bindings) ---------------
    void BindKey(std::string_view button, SDL_Scancode key);
    void BindAxisKeys(std::string_view axis, SDL_Scancode negative, SDL_Scancode positive);
    void BindPadButton(std::string_view button, SDL_GameControllerButton padButton);
    // Removes the keys and pad buttons bound to a button or axis of this name (to rebind from scratch).
    void ClearBindings(std::string_view name);
    void SetDeadZone(float fraction01) { _deadZone = Mathf::Clamp(fraction01, 0.0f, 0.95f); }
    float deadZone() const { return _deadZone; }
    void SetSensitivity(float unitsPerSecond) { _sensitivity = unitsPerSecond; }

    // --- touch overlay, screen pixels (y down) -----------------------------------------------------------
    // A finger (or the mouse) that goes down within `radiusPx` of `centrePx` is captured by the stick until
    // it lifts; the stick reports (offset / radius), clamped to length 1, on `axisX` and `axisY` (up
    // positive). Returns an id for RemoveVirtualControl.
    int AddVirtualStick(std::string_view axisX, std::string_view axisY, Vector2 centrePx, float radiusPx);
    // A finger that goes down inside `rectPx` holds button `name` until it lifts.
    int AddVirtualButton(std::string_view name, Rect rectPx);
    void RemoveVirtualControl(int id);
    void ClearVirtualControls();

    // --- scripted input, combined with the devices; applied in the next INPUT phase like an event ---------
    void SetScriptedButton(std::string_view name, bool down);
    void SetScriptedAxis(std::string_view name, float value);

    // --- rumble on the pad used last; does nothing without one ------------------------------------------
    void Rumble(float amplitude01, float seconds);
    void StopRumble();

    // Raw pointers for the UI, fired in the INPUT phase: pointer 0 is the mouse (while its left button is
    // held), fingers are 1, 2, ... while they touch. Positions in screen pixels.
    Event<int, Vector2> onPointerDown;
    Event<int, Vector2> onPointerMove;
    Event<int, Vector2> onPointerUp;

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using NameMap = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

    struct Button {
        std::string name;
        std::vector<SDL_Scancode> keys;
        std::vector<SDL_GameControllerButton> padButtons;
        int touches = 0; // fingers holding a virtual button of this name
        bool scripted = false;
        bool held = false, down = false, up = false;
    };
    struct KeyPair {
        SDL_Scancode negative, positive;
    };
    struct Axis {
        std::string name;
        std::vector<KeyPair> keys;
        float scripted = 0;
        float eased = 0; // keys and d-pad, eased for GetAxis
        float raw = 0, value = 0;
    };
    struct Pad {
        SDL_JoystickID id;
        SDL_GameController* controller; // null for a pad we only hear of (not opened)
        bool buttons[SDL_CONTROLLER_BUTTON_MAX];
        float leftX, leftY; // -1..1, SDL's direction (y down)
    };
    struct Pointer {
        int64_t sdlId; // SDL finger id, or MOUSE for the mouse
        int pointerId;
        Vector2 position;
        int capturedBy; // virtual control id, 0 for none
    };
    struct VirtualControl {
        int id;
        bool stick;
        int axisX, axisY; // axis indices (stick)
        int button;       // button index (button)
        Vector2 centre;
        float radius;
        Rect rect;
        Vector2 value; // stick offset / radius, screen direction
    };
    struct Pending {
        enum Kind { SDL, SCRIPT_BUTTON, SCRIPT_AXIS } kind;
        SDL_Event event;
        int index;
        float value;
    };
    static constexpr int64_t MOUSE = -1;

    void Commit(); // the INPUT phase
    void Apply(const SDL_Event& e);
    void RefreshButtons();
    void RefreshButton(Button& b);
    void ComputeAxes();
    int ButtonIndex(std::string_view name);
    int AxisIndex(std::string_view name);
    const Button* FindButton(std::string_view name);
    const Axis* FindAxis(std::string_view name);
    void WarnUnknown(std::string_view kind, std::string_view name);
    Pad& PadFor(SDL_JoystickID id);
    void ReleaseEverything();
    void ReleaseKeysAndPads();
    void PointerDown(int64_t sdlId, Vector2 px);
    void PointerMove(int64_t sdlId, Vector2 px);
    void PointerUp(int64_t sdlId, Vector2 px);
    void Capture(Pointer& p);
    void UpdateCaptured(const Pointer& p);
    void Release(Pointer& p);
    Vector2 DeadZoned(float x, float y) const;
    Vector2 TouchToPixels(float x, float y);

    Engine& _engine;
    int _hook = 0;
    std::vector<Pending> _queue, _applying;
    std::vector<Button> _buttons;
    std::vector<Axis> _axes;
    NameMap _buttonIndex, _axisIndex;
    std::unordered_set<std::string, NameHash, std::equal_to<>> _warned;
    bool _keys[SDL_NUM_SCANCODES] = {};
    bool _keysSuspended = false;
    std::vector<Pad> _pads;
    SDL_JoystickID _lastPad = -1;
    std::vector<Pointer> _pointers;
    std::vector<VirtualControl> _controls;
    int _nextControlId = 1;
    int _back = -1, _horizontal = -1, _vertical = -1;
    Vector2 _screen{1920, 1080};
    bool _screenSet = false, _warnedScreen = false;
    float _deadZone = DEFAULT_DEAD_ZONE;
    float _sensitivity = DEFAULT_SENSITIVITY;
    InputDeviceKind _lastDevice = InputDeviceKind::TOUCH;
};

} // namespace engine
