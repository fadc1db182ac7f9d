#include "game/audio/Music.h"

namespace vaeloria {

void Music::SetSource(engine::AudioSource* src) {
    source = src;
    if (!src) return;
    src->clip = clip;
    src->loop = true;
    src->playOnAwake = false;
}

} // namespace vaeloria
