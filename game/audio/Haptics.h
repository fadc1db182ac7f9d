#pragma once
// The vibration service behind VibrateManager: anything that can play a constant vibration for a time and
// stop it. Platform() picks the device's own: the phone's vibrator on Android (AndroidHaptics), rumble on the
// game pad used last elsewhere (RumbleHaptics).
#include <memory>

namespace vaeloria {

class Haptics {
public:
    virtual ~Haptics() = default;
    // amplitude and frequency 0..1, seconds > 0. A new call replaces a running vibration.
    virtual void PlayConstant(float amplitude01, float frequency01, float seconds) = 0;
    virtual void Stop() = 0;

    static std::unique_ptr<Haptics> Platform();
};

} // namespace vaeloria
