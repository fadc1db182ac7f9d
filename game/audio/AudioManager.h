#pragma once
// Interface sounds and the two music tracks, for the whole run. Each table entry gets its own child object
// with one AudioSource ("sound_<i>", "music_<i>"), so a sound asked for twice in a frame restarts instead of
// doubling up.
//
// The tables are data: when the manager wakes with both tables empty it reads SOUND_TABLE and MUSIC_TABLE
// (JSON assets: {"sounds"|"musics": [{"index": "CLICK" or 1, "clip": "<asset path>", "volume": 0.7,
// "pitch": 1}]}), so the boot scene only has to AddComponent it. Code (and tests) may fill `sounds` and
// `musics` before the object first becomes active instead.
#include <string>
#include <vector>

#include "game/audio/MenuSound.h"
#include "game/audio/MenuSoundIndex.h"
#include "game/audio/Music.h"
#include "game/audio/MusicIndex.h"
#include "game/frame/SingletonMono.h"

namespace vaeloria {

class AudioManager : public SingletonMono<AudioManager> {
public:
    static constexpr const char* SOUND_TABLE = "sounds/MenuSounds";
    static constexpr const char* MUSIC_TABLE = "music/Music";
    static constexpr float MUSIC_FADE_SECONDS = 0.3f;

    std::vector<MenuSound> sounds;
    std::vector<Music> musics;
    MusicIndex currentMusic = MusicIndex::None; // the track last started

    void Awake() override;
    void OnDestroy() override;

    // With "SoundOn" on: the first entry of `index` plays from the start (restarting if it plays).
    void PlaySound(MenuSoundIndex index);
    // With "MusicOn" on: the first track of `index` plays and becomes currentMusic. The previous track is
    // left playing; with music off nothing changes, currentMusic included.
    void PlayMusic(MusicIndex index);
    // The track of currentMusic stops now / fades to silence over MUSIC_FADE_SECONDS, then stops.
    void StopMusic();
    void StopFadeMusic();
    // Decodes a track now (tracks decode when first played otherwise); for a moment the game waits anyway.
    void PreloadMusic(MusicIndex index) {
        if (Music* m = FindMusic(index)) m->Load();
    }

    // Reads the two tables into `sounds` and `musics` (replacing them). Bad rows are logged and skipped.
    void LoadTables(const std::string& soundTable = SOUND_TABLE, const std::string& musicTable = MUSIC_TABLE);

private:
    void BuildSources();
    Music* FindMusic(MusicIndex index);
    bool _built = false;
};

} // namespace vaeloria
