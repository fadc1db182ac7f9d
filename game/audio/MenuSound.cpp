/*
 * Hands a menu sound's clip to its AudioSource; a null source is stored and nothing else happens.
 */
#include "game/audio/MenuSound.h"

namespace vaeloria {

void MenuSound::SetSource(engine::AudioSource* src) {
    source = src;
    if (!src) return;
    src->clip = clip;
    src->loop = false;
    src->playOnAwake = false;
}

} // namespace vaeloria
