#pragma once
// Where sound goes: the SDL_mixer device or nowhere (headless). The AudioSystem owns one backend and calls it
// from the main thread only. A handle names one playing sound; handles are never reused, so a stale one
// simply reads as not playing.
#include <cstdint>

namespace engine {

struct AudioBuffer;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // Starts `buffer` (which must outlive the sound) at `volume01`. Returns a handle > 0, or 0 when nothing
    // can play it (no free channel, no device).
    virtual int Play(const AudioBuffer& buffer, bool loop, float volume01) = 0;
    virtual void Stop(int handle) = 0;
    virtual void SetPaused(int handle, bool paused) = 0;
    virtual void SetVolume(int handle, float volume01) = 0;
    // Once per frame: `frames` sample frames of game time have passed. Learns which sounds ended.
    virtual void Advance(int64_t frames) = 0;
    // False once the sound ended (not looping), was stopped, or never started. Paused sounds are playing.
    virtual bool IsPlaying(int handle) const = 0;
    virtual void StopAll() = 0;
};

} // namespace engine
