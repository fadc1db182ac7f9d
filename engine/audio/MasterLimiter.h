#pragma once
// The master bus: every sound is mixed at HEADROOM of its volume (and its own gain, AudioSystem::GainOf), so
// even ten of the loudest sounds at once stay under full scale inside the mixer, and the mixed stream then
// passes this limiter, which brings it back up by MAKEUP and pulls the gain down at once wherever a sample
// would pass CEILING (about -1 dBFS), easing back over RELEASE_SECONDS. So the output never reaches full
// scale and never clips. It runs on the audio thread (SDL_mixer's post-mix hook) and touches only its own
// state; the meter is read from any thread.
#include <atomic>
#include <cstdint>

namespace engine {

class MasterLimiter {
public:
    static constexpr float HEADROOM = 0.15f; // channel volume share going into the mix
    static constexpr float MAKEUP = 6.0f;    // gain on the mixed stream while below the ceiling
    static constexpr int CEILING = 29200;    // of 32767
    static constexpr float RELEASE_SECONDS = 0.08f;
    static constexpr int FULL_SCALE = 32767;

    explicit MasterLimiter(int sampleRate = 48000);
    // Limits interleaved 16-bit samples in place (any channel count: frames of `channels` samples).
    void Process(int16_t* samples, int count, int channels = 2);

    // Meter since construction: samples out, samples at full scale out (always 0), samples that already
    // reached full scale inside the mixer (a sum clipped before the limiter saw it), the largest sample out.
    int64_t samplesOut() const { return _samplesOut.load(); }
    int64_t fullScaleOut() const { return _fullScaleOut.load(); }
    int64_t clippedInMix() const { return _clippedIn.load(); }
    int peakOut() const { return _peakOut.load(); }
    float gain() const { return _gain; }

private:
    float _gain = MAKEUP;
    float _release; // per frame, the share of the way back to MAKEUP
    std::atomic<int64_t> _samplesOut{0}, _fullScaleOut{0}, _clippedIn{0};
    std::atomic<int> _peakOut{0};
};

} // namespace engine
