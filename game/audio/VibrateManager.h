#pragma once
// The game's vibration, for the whole run. Honours "VibrateOn" when asked: with it off, VibrateCustom and
// VibrateStop both do nothing, so turning it off mid-beam lets a running vibration run out by itself.
#include <memory>

#include "game/audio/Haptics.h"
#include "game/frame/SingletonMono.h"

namespace vaeloria {

class VibrateManager : public SingletonMono<VibrateManager> {
public:
    static constexpr float AMPLITUDE = 0.8f;
    static constexpr float FREQUENCY = 1.0f;

    // A constant vibration of AMPLITUDE for `time` seconds (a ki beam's charge time).
    void VibrateCustom(float time);
    // Stops a running vibration (a beam ends, the battle loses focus).
    void VibrateStop();
    // Hit and low-ki feedback: deliberately no vibration.
    void VibrateNormal() {}
    void VibrateHard() {}
    void VibrateBroken() {}

    // The device behind it; Haptics::Platform() until replaced (tests, other platforms). Not null.
    void SetHaptics(std::unique_ptr<Haptics> haptics);
    Haptics& haptics();

private:
    std::unique_ptr<Haptics> _haptics;
};

} // namespace vaeloria
