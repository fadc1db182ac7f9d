/*
 * Turns queued SDL events and scripted values into named buttons and axes that game code reads by
 * string. Events only collect in a queue until the INPUT phase, where Commit applies them in order
 * to raw device state (keys, pads, pointers) and derives buttons after each one, then axes once at
 * the end. Names map to indices into vectors that only grow, so a stored index stays good for the
 * system's lifetime. Pointer events take a second path: they may be captured by a virtual stick or
 * button, and they fire the pointer events straight from Commit.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// The larger magnitude wins, so a pad at half tilt is not dimmed by an idle keyboard.
float MaxMagnitude(float a, float b) {
    // On a tie the first argument stays, so callers pass the running result as `a` and the earlier
    // source wins: 1 against -1 gives 1.
    return std::fabs(b) > std::fabs(a) ? b : a;
}
float StickValue(Sint16 v) {
    // Sint16 reaches one step further down than up: -32768 / 32767 is just below -1, hence the
    // clamp.
    return Mathf::Clamp(float(v) / 32767.0f, -1.0f, 1.0f);
}
} // namespace

InputSystem::InputSystem(Engine& engine) : _engine(engine) {
    _queue.reserve(256);
    _applying.reserve(256);
    _pointers.reserve(16);
    _pads.reserve(4);
    BindAxisKeys("Horizontal", SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT);
    BindAxisKeys("Horizontal", SDL_SCANCODE_A, SDL_SCANCODE_D);
    BindAxisKeys("Vertical", SDL_SCANCODE_DOWN, SDL_SCANCODE_UP);
    BindAxisKeys("Vertical", SDL_SCANCODE_S, SDL_SCANCODE_W);
    // Kept as indices so ComputeAxes can spot the two pad-driven axes with an integer compare
    // instead of a name lookup.
    _horizontal = AxisIndex("Horizontal");
    _vertical = AxisIndex("Vertical");
    // Defaults the game is expected to rebind; they make a fresh build playable on a keyboard or pad.
    BindKey("Submit", SDL_SCANCODE_RETURN);
    BindKey("Submit", SDL_SCANCODE_KP_ENTER);
    BindPadButton("Submit", SDL_CONTROLLER_BUTTON_A);
    BindKey("Cancel", SDL_SCANCODE_ESCAPE);
    BindKey("Cancel", SDL_SCANCODE_BACKSPACE);
    BindPadButton("Cancel", SDL_CONTROLLER_BUTTON_B);
    BindKey("Jump", SDL_SCANCODE_SPACE);
    BindPadButton("Jump", SDL_CONTROLLER_BUTTON_A);
    BindKey("Fire1", SDL_SCANCODE_J);
    BindPadButton("Fire1", SDL_CONTROLLER_BUTTON_X);
    BindKey("Fire2", SDL_SCANCODE_K);
    BindPadButton("Fire2", SDL_CONTROLLER_BUTTON_Y);
    BindKey("Fire3", SDL_SCANCODE_L);
    BindPadButton("Fire3", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    BindKey("Pause", SDL_SCANCODE_P);
    BindPadButton("Pause", SDL_CONTROLLER_BUTTON_START);
    // Escape is also bound to "Cancel", so one press raises Down on both names.
    BindKey("Back", SDL_SCANCODE_ESCAPE);
    BindKey("Back", SDL_SCANCODE_AC_BACK);
    _back = ButtonIndex("Back");
    // The hook captures `this`, so the destructor has to remove it. It is added last, when the
    // bindings and cached indices it relies on are in place.
    _hook = engine.AddPhaseHook(FramePhase::INPUT, [this] { Commit(); });
}

InputSystem::~InputSystem() {
    _engine.RemovePhaseHook(_hook);
    for (Pad& p : _pads)
        if (p.controller) SDL_GameControllerClose(p.controller);
}

// ---------------------------------------------------------------------------------------------------------
// Names and bindings
// ---------------------------------------------------------------------------------------------------------
int InputSystem::ButtonIndex(std::string_view name) {
    // Looks the name up and creates it if it is new. Callers get an index rather than a pointer
    // because a later push_back may move the whole vector.
    if (auto it = _buttonIndex.find(name); it != _buttonIndex.end()) return it->second;
    int index = int(_buttons.size());
    _buttons.push_back({});
    _buttons.back().name = std::string(name);
    _buttonIndex.emplace(std::string(name), index);
    return index;
}

int InputSystem::AxisIndex(std::string_view name) {
    if (auto it = _axisIndex.find(name); it != _axisIndex.end()) return it->second;
    int index = int(_axes.size());
    _axes.push_back({});
    _axes.back().name = std::string(name);
    _axisIndex.emplace(std::string(name), index);
    return index;
}

// Creates the button if needed. Binding the same key twice leaves one entry, so repeated setup
// code does not grow the list.
void InputSystem::BindKey(std::string_view button, SDL_Scancode key) {
    auto& keys = _buttons[size_t(ButtonIndex(button))].keys;
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

void InputSystem::BindAxisKeys(std::string_view axis, SDL_Scancode negative, SDL_Scancode positive) {
    // Repeated pairs are not filtered; they cannot change the result, since ComputeAxes takes the
    // largest magnitude and does not add pairs up.
    _axes[size_t(AxisIndex(axis))].keys.push_back({negative, positive});
}

void InputSystem::BindPadButton(std::string_view button, SDL_GameControllerButton padButton) {
    // RefreshButton uses the stored value as an index into Pad::buttons, so it must be in range.
    // Checking first also means a rejected call does not create the name.
    if (padButton <= SDL_CONTROLLER_BUTTON_INVALID || padButton >= SDL_CONTROLLER_BUTTON_MAX) {
        Log::Error("[Input] BindPadButton: no such pad button for '" + std::string(button) + "'");
        return;
    }
    auto& pads = _buttons[size_t(ButtonIndex(button))].padButtons;
    if (std::find(pads.begin(), pads.end(), padButton) == pads.end()) pads.push_back(padButton);
}

// Empties the binding lists but keeps the entries, since cached indices and virtual controls still
// refer to them. Touches and scripted state stay, and so do the stick and d-pad on "Horizontal"
// and "Vertical", which are not held in these lists. A button held only by a removed binding gets
// its Up in the next Commit.
void InputSystem::ClearBindings(std::string_view name) {
    if (auto it = _buttonIndex.find(name); it != _buttonIndex.end()) {
        _buttons[size_t(it->second)].keys.clear();
        _buttons[size_t(it->second)].padButtons.clear();
    }
    if (auto it = _axisIndex.find(name); it != _axisIndex.end()) _axes[size_t(it->second)].keys.clear();
}

void InputSystem::WarnUnknown(std::string_view kind, std::string_view name) {
    // The set is shared by buttons and axes, so a name logs once in total, whichever kind was
    // asked for first. Without it a misspelt name polled each frame would flood the log.
    if (_warned.find(name) != _warned.end()) return;
    _warned.emplace(name);
    Log::Warning("[Input] no " + std::string(kind) + " named '" + std::string(name) + "'");
}

// The pointer leads into _buttons and is good only until a new name is created, so the getters
// read it at once and do not keep it.
const InputSystem::Button* InputSystem::FindButton(std::string_view name) {
    if (auto it = _buttonIndex.find(name); it != _buttonIndex.end()) return &_buttons[size_t(it->second)];
    WarnUnknown("button", name);
    return nullptr;
}

const InputSystem::Axis* InputSystem::FindAxis(std::string_view name) {
    if (auto it = _axisIndex.find(name); it != _axisIndex.end()) return &_axes[size_t(it->second)];
    WarnUnknown("axis", name);
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------------------------------------
float InputSystem::GetAxis(std::string_view name) {
    const Axis* a = FindAxis(name);
    return a ? a->value : 0.0f;
}

float InputSystem::GetAxisRaw(std::string_view name) {
    const Axis* a = FindAxis(name);
    return a ? a->raw : 0.0f;
}

bool InputSystem::GetButton(std::string_view name) {
    const Button* b = FindButton(name);
    return b && b->held;
}

bool InputSystem::GetButtonDown(std::string_view name) {
    const Button* b = FindButton(name);
    return b && b->down;
}

bool InputSystem::GetButtonUp(std::string_view name) {
    const Button* b = FindButton(name);
    return b && b->up;
}

bool InputSystem::GetBackKeyDown() const {
    return _buttons[size_t(_back)].down;
}

// ---------------------------------------------------------------------------------------------------------
// Queue and the INPUT phase
// ---------------------------------------------------------------------------------------------------------
void InputSystem::HandleEvent(const SDL_Event& event) {
    _queue.push_back({Pending::SDL, event, 0, 0});
}

void InputSystem::SetScriptedButton(std::string_view name, bool down) {
    // The name is resolved now rather than in Commit, so it exists for the getters straight away,
    // though its state changes only in the next INPUT phase.
    _queue.push_back({Pending::SCRIPT_BUTTON, {}, ButtonIndex(name), down ? 1.0f : 0.0f});
}

void InputSystem::SetScriptedAxis(std::string_view name, float value) {
    _queue.push_back({Pending::SCRIPT_AXIS, {}, AxisIndex(name), Mathf::Clamp(value, -1.0f, 1.0f)});
}

void InputSystem::SetScreenSize(int widthPx, int heightPx) {
    // At least one pixel each way, so a window reported as 0 wide does not collapse all touches
    // onto x = 0.
    _screen = {float(std::max(widthPx, 1)), float(std::max(heightPx, 1))};
    _screenSet = true;
}

// The order matters: last frame's edges are cleared before anything can raise new ones, and axes
// come last so they see the final device state.
void InputSystem::Commit() {
    for (Button& b : _buttons)
        b.down = b.up = false;
    // Handlers of pointer events may queue more; those wait for the next frame.
    _applying.swap(_queue);
    // Events queued by handlers land in _queue, so this vector is not reallocated while it is
    // being walked.
    for (const Pending& p : _applying) {
        switch (p.kind) {
        case Pending::SDL:
            Apply(p.event);
            break;
        case Pending::SCRIPT_BUTTON:
            // Stays set until another SetScriptedButton call changes it; losing focus does not
            // clear it.
            _buttons[size_t(p.index)].scripted = p.value != 0;
            RefreshButton(_buttons[size_t(p.index)]); // the only one it can change
            continue;
        case Pending::SCRIPT_AXIS:
            _axes[size_t(p.index)].scripted = p.value;
            continue; // buttons do not read axes
        }
        // Per event, so a press and its release inside one frame still make one Down and one Up.
        RefreshButtons();
    }
    // The next swap turns this vector into the queue, so events left in it would be applied again.
    // Clearing keeps its capacity for reuse.
    _applying.clear();
    RefreshButtons(); // bindings may have changed since the last frame
    // Axes are sampled once per frame, so a key tapped and let go between two frames shows up in a
    // button's edges but not on an axis.
    ComputeAxes();
}

void InputSystem::RefreshButtons() {
    for (Button& b : _buttons)
        RefreshButton(b);
}

// Works out `held` afresh from all sources and raises an edge only when it differs from the stored
// state. A button held by a key and a finger therefore gets no Up until both have let go.
void InputSystem::RefreshButton(Button& b) {
    bool held = b.scripted || b.touches > 0;
    for (size_t i = 0; !held && i < b.keys.size(); ++i)
        held = _keys[b.keys[i]];
    for (size_t i = 0; !held && i < b.padButtons.size(); ++i)
        for (const Pad& pad : _pads)
            if (pad.buttons[b.padButtons[i]]) held = true;
    // Returns without touching the edges, so a Down raised by an earlier event of this frame
    // survives later refreshes.
    if (held == b.held) return;
    b.held = held;
    (held ? b.down : b.up) = true;
}

// Measures the distance from the centre rather than each axis alone, so direction is kept. With a
// dead zone of 0.2, a stick at (0.6, 0) gives (0.6 - 0.2) / 0.8 = 0.5 on x.
Vector2 InputSystem::DeadZoned(float x, float y) const {
    // Radial, then rescaled so the stick still reaches 1 just past the dead zone's edge.
    float m = std::sqrt(x * x + y * y);
    // The second test matters when the dead zone is 0: a centred stick would otherwise divide by
    // zero below.
    if (m <= _deadZone || m <= 0) return {};
    // SetDeadZone caps the dead zone at 0.95, so the divisor stays positive. The min handles
    // corners: (0.9, 0.9) has length 1.27 and would scale to 1.34.
    float scaled = std::min((m - _deadZone) / (1.0f - _deadZone), 1.0f);
    return {x / m * scaled, y / m * scaled};
}

// Keeps two running values per axis: `digital` for keys and d-pad, which GetAxis eases, and
// `analog` for sticks and scripted values, which already move by degrees and skip the easing.
void InputSystem::ComputeAxes() {
    for (size_t i = 0; i < _axes.size(); ++i) {
        Axis& a = _axes[i];
        float digital = 0;
        // Opposite keys cancel only within their own pair: with Left, Right and D held, the arrows
        // give 0 and D still gives 1.
        for (const KeyPair& k : a.keys)
            digital = MaxMagnitude(digital, float(_keys[k.positive]) - float(_keys[k.negative]));
        float analog = a.scripted;
        bool horizontal = int(i) == _horizontal, vertical = int(i) == _vertical;
        if (horizontal || vertical)
            for (const Pad& p : _pads) {
                Vector2 stick = DeadZoned(p.leftX, p.leftY);
                if (horizontal) {
                    analog = MaxMagnitude(analog, stick.x);
                    digital = MaxMagnitude(digital, float(p.buttons[SDL_CONTROLLER_BUTTON_DPAD_RIGHT]) -
                                                        float(p.buttons[SDL_CONTROLLER_BUTTON_DPAD_LEFT]));
                } else {
                    // SDL's stick y grows downward while axes point up, hence the sign; virtual
                    // sticks below are in screen direction and need the same.
                    analog = MaxMagnitude(analog, -stick.y);
                    digital = MaxMagnitude(digital, float(p.buttons[SDL_CONTROLLER_BUTTON_DPAD_UP]) -
                                                        float(p.buttons[SDL_CONTROLLER_BUTTON_DPAD_DOWN]));
                }
            }
        for (const VirtualControl& c : _controls) {
            if (!c.stick) continue;
            if (c.axisX == int(i)) analog = MaxMagnitude(analog, c.value.x);
            if (c.axisY == int(i)) analog = MaxMagnitude(analog, -c.value.y);
        }
        if (digital * a.eased < 0) a.eased = 0; // a reversal starts from the centre, not from the far side
        // At the default 3 units per second and a 0.02 s frame this moves 0.06, so a held key
        // takes 17 frames to reach 1. Releasing it glides back to 0 at the same rate.
        a.eased = Mathf::MoveTowards(a.eased, digital, _sensitivity * Time::deltaTime);
        a.raw = Mathf::Clamp(MaxMagnitude(digital, analog), -1.0f, 1.0f);
        a.value = Mathf::Clamp(MaxMagnitude(a.eased, analog), -1.0f, 1.0f);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Devices
// ---------------------------------------------------------------------------------------------------------
InputSystem::Pad& InputSystem::PadFor(SDL_JoystickID id) {
    // Makes an entry without a controller if a pad's event comes before it was opened. The
    // reference is good only until _pads next grows or shrinks.
    for (Pad& p : _pads)
        if (p.id == id) return p;
    _pads.push_back({id, nullptr, {}, 0, 0});
    return _pads.back();
}

Vector2 InputSystem::TouchToPixels(float x, float y) {
    if (!_screenSet && !_warnedScreen) {
        Log::Warning("[Input] touch before SetScreenSize; assuming 1920x1080");
        _warnedScreen = true;
    }
    // At the assumed 1920x1080, a touch at (0.5, 0.5) becomes (960, 540).
    return {x * _screen.x, y * _screen.y};
}

// Changes raw device state only; Commit refreshes the buttons afterwards. Pointer handlers run
// from inside here, so a handler that reads a button sees it as it was before this event.
void InputSystem::Apply(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Only presses are dropped while suspended; releases still pass. As repeats are ignored
        // too, a key held right through a suspension stays up until it is pressed again.
        if (e.key.repeat || (_keysSuspended && e.type == SDL_KEYDOWN)) break;
        if (e.key.keysym.scancode > SDL_SCANCODE_UNKNOWN && e.key.keysym.scancode < SDL_NUM_SCANCODES)
            _keys[e.key.keysym.scancode] = e.type == SDL_KEYDOWN;
        if (e.type == SDL_KEYDOWN) _lastDevice = InputDeviceKind::KEYBOARD;
        break;

    case SDL_CONTROLLERDEVICEADDED: {
        SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which); // `which` is a device index here
        if (!gc) {
            Log::Warning(std::string("[Input] cannot open game controller: ") + SDL_GetError());
            break;
        }
        // Later button, axis and removal events carry the instance id, so the pad is filed under
        // that and not under the device index.
        Pad& pad = PadFor(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc)));
        if (pad.controller)
            SDL_GameControllerClose(gc); // already open; drop the extra reference
        else
            pad.controller = gc;
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: // `which` is an instance id
        for (size_t i = 0; i < _pads.size(); ++i)
            if (_pads[i].id == e.cdevice.which) {
                if (_pads[i].controller) SDL_GameControllerClose(_pads[i].controller);
                _pads.erase(_pads.begin() + ptrdiff_t(i)); // its held buttons read as released
                break;
            }
        if (_lastPad == e.cdevice.which) _lastPad = -1;
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        if (e.cbutton.button >= SDL_CONTROLLER_BUTTON_MAX) break;
        if (_keysSuspended && e.type == SDL_CONTROLLERBUTTONDOWN) break;
        Pad& pad = PadFor(e.cbutton.which);
        pad.buttons[e.cbutton.button] = e.type == SDL_CONTROLLERBUTTONDOWN;
        if (e.type == SDL_CONTROLLERBUTTONDOWN) {
            _lastDevice = InputDeviceKind::GAMEPAD;
            _lastPad = pad.id;
        }
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        // A stick held still while input resumes therefore reads 0 until its next motion event.
        if (_keysSuspended) break; // the stick was centred when the suspension began
        Pad& pad = PadFor(e.caxis.which);
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            pad.leftX = StickValue(e.caxis.value);
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            pad.leftY = StickValue(e.caxis.value);
        // A resting stick drifts a little; only a real push makes the pad the device in use.
        if (std::fabs(StickValue(e.caxis.value)) > _deadZone) {
            // Any axis gets here, the right stick and triggers included, although only the left
            // stick's position is stored.
            _lastDevice = InputDeviceKind::GAMEPAD;
            _lastPad = pad.id;
        }
        break;
    }

    // SDL mirrors touches as mouse events and (optionally) the mouse as touches; take each device once.
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            PointerDown(MOUSE, {float(e.button.x), float(e.button.y)});
        break;
    case SDL_MOUSEMOTION:
        // With no button held there is no mouse pointer in the list, so plain hovering does not
        // fire onPointerMove.
        if (e.motion.which != SDL_TOUCH_MOUSEID) PointerMove(MOUSE, {float(e.motion.x), float(e.motion.y)});
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            PointerUp(MOUSE, {float(e.button.x), float(e.button.y)});
        break;
    case SDL_FINGERDOWN:
        if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
            PointerDown(e.tfinger.fingerId, TouchToPixels(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
            PointerMove(e.tfinger.fingerId, TouchToPixels(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
            PointerUp(e.tfinger.fingerId, TouchToPixels(e.tfinger.x, e.tfinger.y));
        break;
    // Going to the background or losing focus may swallow the key-up and finger-up events; let go of
    // everything so nothing stays held when the player comes back.
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        ReleaseEverything();
        break;
    default:
        break;
    }
}

// Clears raw state only; the next refresh sees the change and raises the Up edges. Stick positions
// are left for the caller.
void InputSystem::ReleaseKeysAndPads() {
    std::fill(std::begin(_keys), std::end(_keys), false);
    for (Pad& p : _pads)
        std::fill(std::begin(p.buttons), std::end(p.buttons), false);
}

void InputSystem::SetKeysSuspended(bool suspended) {
    // Acts only on the step into suspension, and at once rather than through the queue. Presses
    // already queued are judged by the flag as it stands when Commit reaches them.
    if (suspended && !_keysSuspended) {
        ReleaseKeysAndPads();
        for (Pad& p : _pads)
            p.leftX = p.leftY = 0;
    }
    _keysSuspended = suspended;
}

void InputSystem::ReleaseEverything() {
    ReleaseKeysAndPads();
    // PointerUp erases the pointer it is given, so the loop ends. It takes id and position by
    // value, which lets it outlive the entry `p` refers to.
    while (!_pointers.empty()) {
        Pointer& p = _pointers.back();
        PointerUp(p.sdlId, p.position);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Pointers and the touch overlay
// ---------------------------------------------------------------------------------------------------------
void InputSystem::PointerDown(int64_t sdlId, Vector2 px) {
    _lastDevice = InputDeviceKind::TOUCH;
    for (Pointer& p : _pointers)
        if (p.sdlId == sdlId) Release(p); // a lost up event: start afresh
    // Release has to come before this: it undoes the old pointer's hold on its control, which
    // would otherwise keep a virtual button pressed.
    std::erase_if(_pointers, [&](const Pointer& p) { return p.sdlId == sdlId; });
    // With fingers 1 and 3 down, the next finger becomes 2.
    int id = 0; // the mouse is 0; fingers take the smallest free id from 1
    if (sdlId != MOUSE)
        for (id = 1;; ++id)
            if (std::none_of(_pointers.begin(), _pointers.end(),
                             [&](const Pointer& p) { return p.pointerId == id; }))
                break;
    _pointers.push_back({sdlId, id, px, 0});
    Capture(_pointers.back());
    onPointerDown.Invoke(id, px);
}

void InputSystem::PointerMove(int64_t sdlId, Vector2 px) {
    for (Pointer& p : _pointers)
        if (p.sdlId == sdlId) {
            p.position = px;
            // Controls are captured only on the way down: sliding onto a button does not press it,
            // and sliding off one does not let go.
            UpdateCaptured(p);
            onPointerMove.Invoke(p.pointerId, px);
            return;
        }
}

void InputSystem::PointerUp(int64_t sdlId, Vector2 px) {
    for (size_t i = 0; i < _pointers.size(); ++i)
        if (_pointers[i].sdlId == sdlId) {
            int id = _pointers[i].pointerId;
            Release(_pointers[i]);
            _pointers.erase(_pointers.begin() + ptrdiff_t(i));
            // Fired after the removal, with a copied id, and followed by a return, so the loop
            // does not go on over a list that has changed.
            onPointerUp.Invoke(id, px);
            return;
        }
}

// The control added first wins where several overlap, except that a stick already in use is passed
// over and a later control may take the finger.
void InputSystem::Capture(Pointer& p) {
    for (VirtualControl& c : _controls) {
        bool inside =
            c.stick ? Vector2::Distance(p.position, c.centre) <= c.radius : c.rect.Contains(p.position);
        if (!inside) continue;
        if (c.stick) {
            bool taken = std::any_of(_pointers.begin(), _pointers.end(),
                                     [&](const Pointer& o) { return o.capturedBy == c.id; });
            if (taken) continue; // one finger per stick
        } else {
            // A count rather than a flag, so with two fingers on the button it stays held until
            // the second lifts.
            ++_buttons[size_t(c.button)].touches;
        }
        p.capturedBy = c.id;
        // Deflects a stick straight away when the finger lands off centre, without waiting for a
        // move.
        UpdateCaptured(p);
        return;
    }
}

void InputSystem::UpdateCaptured(const Pointer& p) {
    if (!p.capturedBy) return;
    for (VirtualControl& c : _controls)
        if (c.id == p.capturedBy && c.stick) {
            // With a radius of 100, a finger 50 px to the right gives (0.5, 0); at 200 px the
            // length is 2 and is cut back to (1, 0).
            Vector2 offset = (p.position - c.centre) / c.radius;
            float m = offset.Magnitude();
            c.value = m > 1.0f ? offset / m : offset;
        }
}

// Does nothing for an uncaptured pointer, as control ids start at 1. Resetting capturedBy makes a
// second call harmless and keeps the touch count balanced.
void InputSystem::Release(Pointer& p) {
    for (VirtualControl& c : _controls)
        if (c.id == p.capturedBy) {
            if (c.stick)
                c.value = {};
            else
                --_buttons[size_t(c.button)].touches;
        }
    p.capturedBy = 0;
}

int InputSystem::AddVirtualStick(std::string_view axisX, std::string_view axisY, Vector2 centrePx,
                                 float radiusPx) {
    // UpdateCaptured divides by the radius. The 0 returned here is never a real control id.
    if (radiusPx <= 0) {
        Log::Error("[Input] AddVirtualStick: the radius must be positive");
        return 0;
    }
    VirtualControl c{
        _nextControlId++, true, AxisIndex(axisX), AxisIndex(axisY), -1, centrePx, radiusPx, {}, {}};
    _controls.push_back(c);
    return c.id;
}

int InputSystem::AddVirtualButton(std::string_view name, Rect rectPx) {
    VirtualControl c{_nextControlId++, false, -1, -1, ButtonIndex(name), {}, 0, rectPx, {}};
    _controls.push_back(c);
    return c.id;
}

void InputSystem::RemoveVirtualControl(int id) {
    // Fingers let go while the control still exists, because Release needs it to find the button
    // whose count it lowers.
    for (Pointer& p : _pointers)
        if (p.capturedBy == id) Release(p);
    std::erase_if(_controls, [&](const VirtualControl& c) { return c.id == id; });
}

void InputSystem::ClearVirtualControls() {
    for (Pointer& p : _pointers)
        Release(p);
    _controls.clear();
}

// ---------------------------------------------------------------------------------------------------------
// Rumble
// ---------------------------------------------------------------------------------------------------------
void InputSystem::Rumble(float amplitude01, float seconds) {
    for (Pad& p : _pads)
        if (p.id == _lastPad && p.controller) {
            // Clamped before scaling so the result fits 16 bits: 0.5 becomes 32767. Both motors
            // get the same strength, and a negative duration counts as 0.
            auto strength = Uint16(Mathf::Clamp01(amplitude01) * 0xFFFF);
            SDL_GameControllerRumble(p.controller, strength, strength,
                                     Uint32(std::max(seconds, 0.0f) * 1000));
        }
}

void InputSystem::StopRumble() {
    Rumble(0, 0);
}

} // namespace engine
