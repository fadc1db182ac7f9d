/*
 * Forwards vibration requests to one owned Haptics device while the player's switch is on.
 */
#include "game/audio/VibrateManager.h"

#include <cassert>

#include "game/audio/AudioSwitches.h"

namespace vaeloria {

Haptics& VibrateManager::haptics() {
    // Created on first use, so a device set earlier through SetHaptics means the platform's own is
    // never made.
    if (!_haptics) _haptics = Haptics::Platform();
    return *_haptics;
}

void VibrateManager::SetHaptics(std::unique_ptr<Haptics> haptics) {
    assert(haptics && "VibrateManager needs a haptics device");
    _haptics = std::move(haptics);
}

void VibrateManager::VibrateCustom(float time) {
    // PlayConstant requires a time above 0, so zero and negative times end here.
    if (!AudioSwitches::vibrateOn() || time <= 0) return;
    haptics().PlayConstant(AMPLITUDE, FREQUENCY, time);
}

void VibrateManager::VibrateStop() {
    if (!AudioSwitches::vibrateOn()) return;
    haptics().Stop();
}

} // namespace vaeloria
