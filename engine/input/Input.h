#pragma once
// Reading input from game code: named buttons and axes of the current engine's InputSystem, as they stood at
// the start of this frame. See InputSystem.h for the devices and bindings behind each name.
#include <string_view>

#include "engine/input/InputSystem.h"

namespace engine {

class Input {
public:
    static float GetAxis(std::string_view name) { return System().GetAxis(name); }
    static float GetAxisRaw(std::string_view name) { return System().GetAxisRaw(name); }
    static bool GetButton(std::string_view name) { return System().GetButton(name); }
    static bool GetButtonDown(std::string_view name) { return System().GetButtonDown(name); }
    static bool GetButtonUp(std::string_view name) { return System().GetButtonUp(name); }
    static bool GetBackKeyDown() { return System().GetBackKeyDown(); }
    static InputDeviceKind lastDeviceKind() { return System().lastDeviceKind(); }

    static InputSystem& System() { return Engine::Current().Service<InputSystem>(); }
};

} // namespace engine
