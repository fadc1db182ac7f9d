#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

AudioBuffer::~AudioBuffer() {
    // Mix_FreeChunk halts any channel still playing it; the samples are ours (QuickLoad_RAW) and go below.
    if (chunk) Mix_FreeChunk(chunk);
}

namespace {
int PitchKey(float pitch) {
    float p = std::clamp(pitch, AudioClip::MIN_PITCH, AudioClip::MAX_PITCH);
    return int(std::lround(p / AudioClip::PITCH_STEP));
}

// Linear resampling of interleaved frames; `channelsIn` 1 or 2, output always stereo.
std::vector<int16_t> Resample(const int16_t* in, int64_t framesIn, int channelsIn, int64_t framesOut) {
    std::vector<int16_t> out(size_t(framesOut) * 2);
    if (framesIn <= 0) return out;
    double step = framesOut > 1 ? double(framesIn - 1) / double(framesOut - 1) : 0.0;
    for (int64_t i = 0; i < framesOut; ++i) {
        double src = double(i) * step;
        int64_t a = std::min<int64_t>(int64_t(src), framesIn - 1);
        int64_t b = std::min<int64_t>(a + 1, framesIn - 1);
        float t = float(src - double(a));
        for (int c = 0; c < 2; ++c) {
            int ci = channelsIn == 1 ? 0 : c;
            float va = in[a * channelsIn + ci], vb = in[b * channelsIn + ci];
            out[size_t(i) * 2 + c] = int16_t(std::lround(va + (vb - va) * t));
        }
    }
    return out;
}
} // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> stereoSamples) : _name(std::move(name)) {
    _base.samples = std::move(stereoSamples);
    _base.frames = int64_t(_base.samples.size() / 2);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    return Engine::Current().Service<AudioSystem>().LoadClip(path);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, const std::vector<int16_t>& samples,
                                                  int channels, int sampleRate) {
    if ((channels != 1 && channels != 2) || sampleRate <= 0 || samples.size() % size_t(channels) != 0) {
        Log::Error("[Audio] clip '" + name + "': need 1 or 2 channels, a positive rate and whole frames");
        return nullptr;
    }
    int64_t framesIn = int64_t(samples.size()) / channels;
    if (sampleRate == SAMPLE_RATE && channels == 2)
        return std::make_shared<AudioClip>(std::move(name), samples);
    int64_t framesOut = int64_t(std::llround(double(framesIn) * SAMPLE_RATE / sampleRate));
    return std::make_shared<AudioClip>(std::move(name),
                                       Resample(samples.data(), framesIn, channels, framesOut));
}

float AudioClip::QuantisePitch(float pitch) {
    return float(PitchKey(pitch)) * PITCH_STEP;
}

const AudioBuffer& AudioClip::BufferForPitch(float pitch) const {
    int key = PitchKey(pitch);
    if (key == int(std::lround(1.0f / PITCH_STEP))) return _base;
    auto& slot = _variants[key];
    if (!slot) {
        // Playing faster means fewer frames at the same device rate.
        double p = double(key) * PITCH_STEP;
        int64_t framesOut = std::max<int64_t>(1, int64_t(std::llround(double(_base.frames) / p)));
        slot = std::make_unique<AudioBuffer>();
        slot->samples = Resample(_base.samples.data(), _base.frames, 2, _base.frames > 0 ? framesOut : 0);
        slot->frames = int64_t(slot->samples.size() / 2);
    }
    return *slot;
}

} // namespace engine
