#include "game/audio/Music.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace vaeloria {

void Music::SetSource(engine::AudioSource* src) {
    source = src;
    if (!src) return;
    src->clip = clip;
    src->loop = true;
    src->playOnAwake = false;
}

void Music::Load() {
    if (clip || clipPath.empty()) return;
    // Streamed from its file where it can be heard, never decoded whole; a length only where it cannot.
    clip = engine::Engine::Current().Service<engine::AudioSystem>().LoadStream(clipPath);
    if (auto* src = source.Get()) src->clip = clip;
}

} // namespace vaeloria
