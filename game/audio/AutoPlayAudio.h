#pragma once
// On pooled sound-effect objects: plays once each time the object is taken from its pool, then hands the
// object back after lifeTime seconds or the clip's length, whichever is longer (so no sound is cut off).
// Give the template's AudioSource playOnAwake = false; the sound switch is honoured here, on spawn.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace vaeloria {

class AutoPlayAudio : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source; // defaults to the AudioSource on this object
    float lifeTime = 1.0f;                   // seconds

    void Awake() override;
    void OnSpawned() override;

    // The time the object stays out of its pool: max(lifeTime, clip length).
    float StayTime() const;
};

} // namespace vaeloria
