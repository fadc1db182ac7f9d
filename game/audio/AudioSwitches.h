#pragma once
// The player's sound, music and vibration switches, kept by DataManager as preference ints 1/0 (sound and
// music on by default, vibration off). Every player reads them at the moment it is asked to play, so flipping
// one never cuts a sound already playing (the music setter stops or starts the music itself).
#include "game/data/DataManager.h"

namespace vaeloria {

struct AudioSwitches {
    static constexpr const char* SOUND_KEY = DataManager::SOUND_KEY;
    static constexpr const char* MUSIC_KEY = DataManager::MUSIC_KEY;
    static constexpr const char* VIBRATE_KEY = DataManager::VIBRATE_KEY;

    static bool soundOn() { return DataManager::IsSoundOn(); }
    static bool musicOn() { return DataManager::IsMusicOn(); }
    static bool vibrateOn() { return DataManager::IsVibrateOn(); }
};

} // namespace vaeloria
