#pragma once
// The default keyboard and game-pad bindings of the fight controls (see docs/controls.md). They feed the
// same named axes and buttons as the touch controls. Call once at boot (and after a rebinding reset).
namespace engine {
class InputSystem;
}

namespace vaeloria {

void RegisterControlBindings(engine::InputSystem& input);

} // namespace vaeloria
