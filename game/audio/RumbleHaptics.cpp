/*
 * Passes strength and duration to the engine's InputSystem as rumble, fetching the service on each
 * call and keeping no state.
 */
#include "game/audio/RumbleHaptics.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace vaeloria {

void RumbleHaptics::PlayConstant(float amplitude01, float, float seconds) {
    engine::Engine::Current().Service<engine::InputSystem>().Rumble(amplitude01, seconds);
}

void RumbleHaptics::Stop() {
    engine::Engine::Current().Service<engine::InputSystem>().StopRumble();
}

} // namespace vaeloria
