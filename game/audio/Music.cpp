#include "game/audio/Music.h"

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
    clip = engine::AudioClip::Load(clipPath);
    if (auto* src = source.Get()) src->clip = clip;
}

} // namespace vaeloria
