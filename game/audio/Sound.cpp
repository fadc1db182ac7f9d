/*
 * Prepares a fighter sound's AudioSource, using the record's own path first, then the shipped
 * path, and no clip when both are empty.
 */
#include "game/audio/Sound.h"

#include "game/audio/FighterSounds.h"

namespace vaeloria {

void Sound::SetSource(engine::AudioSource* src) {
    source = src;
    if (!src) return;
    const std::string path =
        soundData.clip.empty() ? FighterSounds::PathOf(soundData.soundIndex) : soundData.clip;
    src->clip = path.empty() ? nullptr : engine::AudioClip::Load(path); // Load logs a bad path once
    src->loop = soundData.isLoop;
    src->playOnAwake = false;
}

} // namespace vaeloria
