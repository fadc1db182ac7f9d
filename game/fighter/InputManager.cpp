/*
 * Samples the named axes and buttons into the fields, packs them into one ReplayInput and hands
 * that to ReplayDeck. The fields are then rewritten from what comes back, so the states read live
 * and replayed input in the same way.
 */
#include "game/fighter/InputManager.h"

#include <cmath>

#include <utility>

#include "engine/input/Input.h"
#include "game/data/Replay.h"

namespace vaeloria {

void InputManager::Normalise(float& x, float& y) {
    float len = std::sqrt(x * x + y * y);
    // A stick at (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8); a length near zero gives no
    // usable direction.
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

    // Every battle's tape records what was sampled; a replay replaces it with what the tape says.
    using B = ReplayInput;
    ReplayInput in{moveX, moveY, 0};
    // The table is walked twice, to pack and to unpack, so a new button needs its entry here to be
    // both recorded and replayed.
    const std::pair<bool*, uint16_t> flags[] = {{&attack, B::ATK},
                                                {&ki, B::KI},
                                                {&teleport, B::TELEPORT},
                                                {&combo, B::COMBO},
                                                {&transformPress, B::TRANSFORM},
                                                {&specialPress, B::SPECIAL},
                                                {&pushki, B::PUSH_KI},
                                                {&blockHold, B::BLOCK},
                                                {&charge, B::CHARGE}};
    for (auto [flag, bit] : flags)
        if (*flag) in.buttons |= bit;
    // Sample may change `in`, so the fields must be read back after it.
    ReplayDeck::Sample(in);
    moveX = in.x;
    moveY = in.y;
    for (auto [flag, bit] : flags)
        *flag = (in.buttons & bit) != 0;
}

} // namespace vaeloria
