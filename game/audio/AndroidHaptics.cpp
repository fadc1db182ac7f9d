/*
 * Converts seconds and a 0..1 strength to vibrator units; the frequency is ignored.
 */
#if defined(__ANDROID__)
#include "game/audio/AndroidHaptics.h"

#include <algorithm>
#include <cmath>

namespace vaeloria {

void AndroidHaptics::PlayConstant(float amplitude01, float, float seconds) {
    const long ms = std::max(1L, std::lround(seconds * 1000.0f));
    // 0.5 rounds to 128; 0 still vibrates, at 1.
    const int amplitude = std::clamp(int(std::lround(amplitude01 * 255.0f)), 1, 255);
    vaeloria_android_vibrate(ms, amplitude);
}

void AndroidHaptics::Stop() {
    vaeloria_android_vibrate_cancel();
}

} // namespace vaeloria
#endif
