#pragma once
// Vibration as rumble on the game pad used last (SDL); nothing without a pad. Frequency is not adjustable on
// pads and is ignored.
#include "game/audio/Haptics.h"

namespace vaeloria {

class RumbleHaptics final : public Haptics {
public:
    void PlayConstant(float amplitude01, float frequency01, float seconds) override;
    void Stop() override;
};

} // namespace vaeloria
