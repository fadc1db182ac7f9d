/*
 * Applies one running gain to interleaved 16-bit audio. Process carries that gain from call to
 * call, so a release continues smoothly across block boundaries, and publishes its counts through
 * atomics once per block.
 */
#include "engine/audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

MasterLimiter::MasterLimiter(int sampleRate) {
    // At 48000 Hz the release spans 3840 frames, so each frame closes about 0.026% of the
    // remaining gap.
    _release = 1.0f - std::exp(-1.0f / (RELEASE_SECONDS * float(std::max(sampleRate, 1))));
}

void MasterLimiter::Process(int16_t* samples, int count, int channels) {
    if (!samples || count <= 0 || channels <= 0) return;
    int64_t clipped = 0, full = 0;
    int peak = _peakOut.load(std::memory_order_relaxed);
    for (int i = 0; i + channels <= count; i += channels) {
        int loudest = 0;
        for (int c = 0; c < channels; ++c) {
            const int v = std::abs(int(samples[i + c]));
            loudest = std::max(loudest, v);
            if (v >= FULL_SCALE) ++clipped;
        }
        // Ease back up, then clamp down at once so this frame stays under the ceiling.
        _gain += (MAKEUP - _gain) * _release;
        // One gain serves the whole frame, which keeps the balance between channels. A loudest
        // sample of 10000 at gain 6 would reach 60000, so the gain drops to 2.92.
        if (float(loudest) * _gain > float(CEILING)) _gain = float(CEILING) / float(loudest);
        for (int c = 0; c < channels; ++c) {
            const int v = int(std::lround(float(samples[i + c]) * _gain));
            const int out = std::clamp(v, -CEILING, CEILING);
            samples[i + c] = int16_t(out);
            peak = std::max(peak, std::abs(out));
            if (std::abs(out) >= FULL_SCALE) ++full;
        }
    }
    _samplesOut.fetch_add(count, std::memory_order_relaxed);
    _clippedIn.fetch_add(clipped, std::memory_order_relaxed);
    _fullScaleOut.fetch_add(full, std::memory_order_relaxed);
    _peakOut.store(peak, std::memory_order_relaxed);
}

} // namespace engine
