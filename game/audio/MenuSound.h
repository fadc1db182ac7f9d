#pragma once
// One interface sound of AudioManager's table.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "game/audio/MenuSoundIndex.h"

namespace vaeloria {

struct MenuSound {
    MenuSoundIndex soundIndex = MenuSoundIndex::None;
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 0.7f;
    float pitch = 1.0f;
    engine::Ref<engine::AudioSource> source; // assigned when the manager starts

    // Takes `src` as this entry's own source and gives it the clip (not looping, not playing on enable).
    void SetSource(engine::AudioSource* src);
};

} // namespace vaeloria
