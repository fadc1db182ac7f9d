#pragma once
// The player's sound, music and vibration switches: preference ints, 1 (on, the default) or 0. Every player
// reads them at the moment it is asked to play, so flipping one never cuts a sound already playing.
#include "engine/prefs/PlayerPrefs.h"

namespace vaeloria {

struct AudioSwitches {
    static constexpr const char* SOUND_KEY = "SoundOn";
    static constexpr const char* MUSIC_KEY = "MusicOn";
    static constexpr const char* VIBRATE_KEY = "VibrateOn";

    static bool soundOn() { return engine::PlayerPrefs::GetInt(SOUND_KEY, 1) == 1; }
    static bool musicOn() { return engine::PlayerPrefs::GetInt(MUSIC_KEY, 1) == 1; }
    static bool vibrateOn() { return engine::PlayerPrefs::GetInt(VIBRATE_KEY, 1) == 1; }
};

} // namespace vaeloria
