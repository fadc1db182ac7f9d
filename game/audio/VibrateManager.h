#pragma once
// The phone's vibration on hits. The hit calls are kept so each strength has its own hook, but a hit makes
// the phone vibrate nowhere in this game: they only count what was asked (the debug overlay shows it).
#include "game/frame/SingletonMono.h"

namespace vaeloria {

class VibrateManager : public SingletonMono<VibrateManager> {
public:
    void VibrateNormal() { ++normalCount; }
    void VibrateHard() { ++hardCount; }
    void VibrateBroken() { ++brokenCount; }
    int normalCount = 0, hardCount = 0, brokenCount = 0;
};

} // namespace vaeloria
