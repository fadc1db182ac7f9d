#include "game/fighter/InputManager.h"

#include <cmath>

#include "engine/input/Input.h"

namespace vaeloria {

void InputManager::Normalise(float& x, float& y) {
    float len = std::sqrt(x * x + y * y);
    if (len > 1e-5f) {
        x /= len;
        y /= len;
    } else {
        x = y = 0;
    }
}

void InputManager::UpdateInput() {
    using engine::Input;
    moveX = Input::GetAxis(AXIS_HORIZONTAL);
    moveY = Input::GetAxis(AXIS_VERTICAL);
    Normalise(moveX, moveY);
    attack = Input::GetButtonDown(BTN_ATK);
    ki = Input::GetButtonDown(BTN_KI);
    teleport = Input::GetButtonDown(BTN_TELEPORT);
    combo = Input::GetButtonDown(BTN_COMBO);
    transformPress = Input::GetButtonDown(BTN_TRANSFORM_POWER);
    specialPress = Input::GetButtonDown(BTN_SPECIAL);
    blockHold = Input::GetButton(BTN_BLOCK);
    charge = Input::GetButton(BTN_CHARGE);
    pushki = Input::GetButtonDown(BTN_PUSH_KI);
}

} // namespace vaeloria
