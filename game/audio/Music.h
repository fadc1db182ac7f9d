#pragma once
// One music track of AudioManager's table. Its source loops until stopped.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "game/audio/MusicIndex.h"

namespace vaeloria {

struct Music {
    MusicIndex musicIndex = MusicIndex::None;
    std::shared_ptr<engine::AudioClip> clip; // null until the track is first played
    std::string clipPath;
    float volume = 1.0f;
    float pitch = 1.0f;
    engine::Ref<engine::AudioSource> source; // assigned when the manager starts

    // Takes `src` as this track's source: the clip, looping, not playing on enable.
    void SetSource(engine::AudioSource* src);
    // Decodes the track (once) and hands it to the source. Decoding a whole track takes a tenth of a
    // second, so it happens behind the cover of the scene that plays it, not at start-up.
    void Load();
};

} // namespace vaeloria
