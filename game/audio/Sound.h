#pragma once
// One fighter sound: its record from the fighter's data and the source on the fighter's carrier object.
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "game/data/CharacterInfo.h"

namespace vaeloria {

struct Sound {
    SoundData soundData;
    engine::Ref<engine::AudioSource> source;

    // Takes `src` and loads the record's clip into it (an empty clip path falls back to the shipped sound of
    // the index, FighterSounds::PathOf), looping when the record says so.
    void SetSource(engine::AudioSource* src);
};

} // namespace vaeloria
