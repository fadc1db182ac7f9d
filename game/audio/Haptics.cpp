/*
 * Chooses the vibration device at compile time and gives the caller a new one to own.
 */
#include "game/audio/Haptics.h"

#include "game/audio/AndroidHaptics.h"
#include "game/audio/RumbleHaptics.h"

namespace vaeloria {

std::unique_ptr<Haptics> Haptics::Platform() {
#if defined(__ANDROID__)
    return std::make_unique<AndroidHaptics>();
#else
    return std::make_unique<RumbleHaptics>();
#endif
}

} // namespace vaeloria
