/*
 * Simulates playback as a list of entries whose positions move only in Advance. Play appends an
 * entry, Stop and Advance erase them, and the other calls search by handle, so a handle that has
 * left the list is ignored or reported as not playing.
 */
#include "engine/audio/SilentBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

int SilentBackend::Play(const AudioBuffer& buffer, bool loop, float volume01) {
    if (_sounds.capacity() == 0) _sounds.reserve(64);
    int handle = _nextHandle++;
    _sounds.push_back({handle, buffer.frames, 0, loop, false, volume01});
    return handle;
}

const SilentBackend::Sound* SilentBackend::Find(int handle) const {
    for (const Sound& s : _sounds)
        if (s.handle == handle) return &s;
    return nullptr;
}

void SilentBackend::Stop(int handle) {
    std::erase_if(_sounds, [&](const Sound& s) { return s.handle == handle; });
}

void SilentBackend::SetPaused(int handle, bool paused) {
    if (auto* s = const_cast<Sound*>(Find(handle))) s->paused = paused;
}

void SilentBackend::SetVolume(int handle, float volume01) {
    if (auto* s = const_cast<Sound*>(Find(handle))) s->volume = volume01;
}

void SilentBackend::Advance(int64_t frames) {
    for (Sound& s : _sounds) {
        if (s.paused) continue;
        s.position += frames;
        // The overshoot is kept: a 1000-frame loop at 900 advanced by 800 lands on 700. An empty
        // loop skips the modulo, which would divide by zero.
        if (s.loop && s.frames > 0) s.position %= s.frames;
    }
    std::erase_if(_sounds, [](const Sound& s) { return !s.loop && s.position >= s.frames; });
}

bool SilentBackend::IsPlaying(int handle) const {
    return Find(handle) != nullptr;
}

float SilentBackend::VolumeOf(int handle) const {
    const Sound* s = Find(handle);
    return s ? s->volume : -1.0f;
}

} // namespace engine
