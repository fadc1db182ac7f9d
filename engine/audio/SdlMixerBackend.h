#pragma once
// The device backend: SDL_mixer at 48 kHz stereo 16-bit, one mixer channel per playing sound.
// Everything happens on the main thread except the master limiter (MasterLimiter), which SDL_mixer's post-mix
// hook runs on the audio thread over the mixed stream and which touches only its own state; a sound that
// ended is found by polling Mix_Playing once per frame.
// Channel policy: a new sound is never dropped for want of a channel. When all are busy it takes the channel
// of the one-shot that has played longest; looping sounds (a beam, a charge) are never cut for it.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MasterLimiter.h"

namespace engine {

class SdlMixerBackend final : public AudioBackend {
public:
    static constexpr int CHANNELS = 32; // mixer channels, i.e. sounds at once

    // Opens the audio device (initialising SDL's audio subsystem if needed). Check ok() afterwards; a backend
    // that failed to open logs one line, plays nothing and reports nothing as playing.
    SdlMixerBackend();
    ~SdlMixerBackend() override;
    bool ok() const { return _open; }

    const char* name() const override { return "sdl_mixer"; }
    int Play(const AudioBuffer& buffer, bool loop, float volume01) override;
    void Stop(int handle) override;
    void SetPaused(int handle, bool paused) override;
    void SetVolume(int handle, float volume01) override;
    void Advance(int64_t frames) override;
    bool IsPlaying(int handle) const override;
    void StopAll() override;
    // The master bus's meter (see MasterLimiter). Null when the device did not open.
    const MasterLimiter* limiter() const { return _limiter.get(); }

private:
    int ChannelOf(int handle) const;
    int PlayStream(const AudioBuffer& buffer, bool loop, float volume01);
    int _musicHandle = 0; // the sound on SDL_mixer's one music stream; 0 when none
    bool _open = false;
    bool _initedAudio = false;
    std::vector<int> _handleOnChannel; // 0 when the channel is free (as far as we last polled)
    std::vector<bool> _loopOnChannel;
    std::unique_ptr<MasterLimiter> _limiter;
    int _nextHandle = 1;
};

} // namespace engine
