#pragma once
// The phone's vibrator on Android. The Java side of the app provides the two entry points below (a thin JNI
// bridge to android.os.Vibrator / VibrationEffect.createOneShot); this class only converts units.
// Built on Android only.
#if defined(__ANDROID__)
#include "game/audio/Haptics.h"

extern "C" {
// milliseconds > 0, amplitude 1..255 as VibrationEffect takes it.
void vaeloria_android_vibrate(long milliseconds, int amplitude255);
void vaeloria_android_vibrate_cancel();
}

namespace vaeloria {

class AndroidHaptics final : public Haptics {
public:
    void PlayConstant(float amplitude01, float frequency01, float seconds) override;
    void Stop() override;
};

} // namespace vaeloria
#endif
