/*
 * Gives each fight button one key and one pad button by walking a fixed table. Each name is
 * cleared before it is bound, so calling the function again replaces the defaults instead of
 * piling them up.
 */
#include "game/fighter/ControlBindings.h"

#include "engine/input/InputSystem.h"
#include "game/fighter/InputManager.h"

namespace vaeloria {

void RegisterControlBindings(engine::InputSystem& input) {
    using M = InputManager;
    struct Binding {
        const char* name;
        SDL_Scancode key;
        SDL_GameControllerButton pad;
    };
    // The axes "Horizontal"/"Vertical" come bound to the arrows, WASD, the left stick and the d-pad.
    static constexpr Binding BINDINGS[] = {
        {M::BTN_ATK, SDL_SCANCODE_J, SDL_CONTROLLER_BUTTON_X},
        {M::BTN_KI, SDL_SCANCODE_K, SDL_CONTROLLER_BUTTON_Y},
        {M::BTN_TELEPORT, SDL_SCANCODE_L, SDL_CONTROLLER_BUTTON_A},
        {M::BTN_BLOCK, SDL_SCANCODE_I, SDL_CONTROLLER_BUTTON_B},
        {M::BTN_CHARGE, SDL_SCANCODE_U, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
        {M::BTN_COMBO, SDL_SCANCODE_O, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
        {M::BTN_SPECIAL, SDL_SCANCODE_H, SDL_CONTROLLER_BUTTON_RIGHTSTICK},
        {M::BTN_TRANSFORM_POWER, SDL_SCANCODE_Y, SDL_CONTROLLER_BUTTON_LEFTSTICK},
        {M::BTN_PUSH_KI, SDL_SCANCODE_SPACE, SDL_CONTROLLER_BUTTON_A},
    };
    // BTN_TELEPORT and BTN_PUSH_KI share pad button A, so one press reaches both names.
    for (const Binding& b : BINDINGS) {
        // Drops rebound keys too, which is what makes this usable as a reset.
        input.ClearBindings(b.name);
        input.BindKey(b.name, b.key);
        input.BindPadButton(b.name, b.pad);
    }
}

} // namespace vaeloria
