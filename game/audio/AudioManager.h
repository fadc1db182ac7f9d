#pragma once
// Interface sounds and music. The tracks and their playback arrive with the audio work; the manager already
// tracks what was asked for.
#include "game/audio/MusicIndex.h"
#include "game/frame/SingletonMono.h"

namespace vaeloria {

class AudioManager : public SingletonMono<AudioManager> {
public:
    MusicIndex currentMusic = MusicIndex::None;
    void PlayMusic(MusicIndex index) { currentMusic = index; }
    void StopMusic() {}
    void StopFadeMusic() {}
};

} // namespace vaeloria
