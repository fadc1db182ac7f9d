/*
 * Plays a pooled object's sound at each spawn and books its return to the pool. Awake finds the
 * source once, and OnSpawned then runs for every reuse, with StayTime giving the delay.
 */
#include "game/audio/AutoPlayAudio.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pool/PoolManager.h"
#include "game/audio/AudioSwitches.h"

namespace vaeloria {

void AutoPlayAudio::Awake() {
    if (!source) source = gameObject().GetComponent<engine::AudioSource>();
    // Leaves the start to OnSpawned, which checks the sound switch first.
    if (auto* src = source.Get()) src->playOnAwake = false;
}

float AutoPlayAudio::StayTime() const {
    const auto* src = source.Get();
    // Without a source or clip the length counts as 0 and lifeTime decides. With lifeTime 1, a
    // clip of 2.5 seconds gives 2.5 and one of 0.4 gives 1.
    const float clipLength = src && src->clip ? src->clip->length() : 0.0f;
    return std::max(lifeTime, clipLength);
}

void AutoPlayAudio::OnSpawned() {
    if (auto* src = source.Get()) {
        if (AudioSwitches::soundOn())
            src->Play();
        else
            src->Stop(); // in case the source started itself on enable
    }
    // Booked with the sound switch off as well, since a silent object must also go back to its
    // pool.
    if (!engine::Engine::Current().Service<engine::PoolManager>().Despawn(&gameObject(), StayTime()))
        engine::Log::Warning("[Audio] AutoPlayAudio on '" + gameObject().name + "' is not in a pool");
}

} // namespace vaeloria
