#pragma once
// The headless backend: plays nothing, but keeps each sound's position in sample frames so a sound ends after
// exactly its length in game time, as it would on the device. Deterministic.
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentBackend final : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    int Play(const AudioBuffer& buffer, bool loop, float volume01) override;
    void Stop(int handle) override;
    void SetPaused(int handle, bool paused) override;
    void SetVolume(int handle, float volume01) override;
    void Advance(int64_t frames) override;
    bool IsPlaying(int handle) const override;
    void StopAll() override { _sounds.clear(); }

    // For tests: the last volume set on a sound, or -1 when it is not playing.
    float VolumeOf(int handle) const;
    int playingCount() const { return int(_sounds.size()); }

private:
    struct Sound {
        int handle;
        int64_t frames;
        int64_t position;
        bool loop;
        bool paused;
        float volume;
    };
    const Sound* Find(int handle) const;
    std::vector<Sound> _sounds;
    int _nextHandle = 1;
};

} // namespace engine
