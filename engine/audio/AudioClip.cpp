/*
 * Turns sound data into buffers at the mixer's rate and works out lengths without decoding.
 * Samples handed in are resampled by linear interpolation unless they already fit, while
 * ReadLength only walks file headers and scales the frame count to SAMPLE_RATE. BufferForPitch
 * builds pitch variants from the base buffer on demand and keeps them with the clip, so a buffer
 * reference stays good as long as the clip lives. Clips without samples follow the same path but
 * carry frame counts alone.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

AudioBuffer::~AudioBuffer() {
    // Mix_FreeChunk halts any channel still playing it; the samples are ours (QuickLoad_RAW) and go below.
    if (chunk) Mix_FreeChunk(chunk);
    if (music) Mix_FreeMusic(music);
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
    // The step maps the first output frame to the first input frame and the last to the last. With
    // 3 frames in and 5 out it is 0.5, so output frame 1 lies halfway between inputs 0 and 1. A
    // single output frame takes input 0.
    double step = framesOut > 1 ? double(framesIn - 1) / double(framesOut - 1) : 0.0;
    for (int64_t i = 0; i < framesOut; ++i) {
        double src = double(i) * step;
        int64_t a = std::min<int64_t>(int64_t(src), framesIn - 1);
        // At the last input frame there is no right neighbour, so it blends with itself instead of
        // reading past the end.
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

// A negative count becomes 0. The clip counts as length-only even with a stream file; streamed()
// tells the two apart by the file path.
AudioClip::AudioClip(std::string name, int64_t frames, std::string streamFile)
    : _name(std::move(name)), _lengthOnly(true) {
    _base.frames = std::max<int64_t>(0, frames);
    _base.streamFile = std::move(streamFile);
}

namespace {
uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

// One second at 44100, 44100 frames, becomes 48000. The caller must have ruled out a zero rate.
int64_t AtMixerRate(int64_t frames, uint32_t rate) {
    if (rate == uint32_t(AudioClip::SAMPLE_RATE)) return frames;
    return int64_t(std::llround(double(frames) * AudioClip::SAMPLE_RATE / double(rate)));
}

// Walks the RIFF chunks after the 12-byte header. The "fmt " chunk must come before "data", since
// rate and frame size are needed to turn bytes into frames.
std::optional<int64_t> WavLength(const std::vector<uint8_t>& b) {
    uint32_t rate = 0, blockAlign = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = U32(&b[at + 4]);
        const uint8_t* body = &b[at + 8];
        const size_t left = b.size() - at - 8;
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16 && left >= 16) {
            rate = U32(body + 4);
            blockAlign = U16(body + 12);
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            if (rate == 0 || blockAlign == 0) return std::nullopt;
            // A writer that streamed the file may leave the size too big: the bytes present are what plays.
            const size_t bytes = std::min<size_t>(size, left);
            return AtMixerRate(int64_t(bytes / blockAlign), rate);
        }
        // Chunks are padded to even length: one of 5 bytes advances by 8 + 5 + 1 = 14.
        at += 8 + size_t(size) + (size & 1);
    }
    return std::nullopt;
}

// An Ogg Vorbis file: the rate from the identification header on the first page, the length from the
// granule position (PCM frames decoded so far) of the last page.
std::optional<int64_t> OggLength(const std::vector<uint8_t>& b) {
    if (b.size() < 28) return std::nullopt;
    // A page header is 27 bytes, followed by a segment table whose length is in byte 26; the first
    // packet starts after both.
    const size_t packet = 27 + size_t(b[26]);
    if (packet + 16 > b.size() || std::memcmp(&b[packet], "\x01vorbis", 7) != 0) return std::nullopt;
    const uint32_t rate = U32(&b[packet + 12]);
    if (rate == 0) return std::nullopt;
    // Searches backwards, so the first hit is the last page. Starting 27 bytes before the end
    // keeps every header read inside the file.
    for (size_t at = b.size() - 27 + 1; at-- > 0;) {
        if (std::memcmp(&b[at], "OggS", 4) != 0 || b[at + 4] != 0) continue;
        int64_t granule = 0;
        for (int i = 7; i >= 0; --i)
            granule = granule << 8 | b[at + 6 + size_t(i)];
        if (granule < 0) return std::nullopt;
        return AtMixerRate(granule, rate);
    }
    return std::nullopt;
}
} // namespace

std::optional<int64_t> AudioClip::ReadLength(const std::vector<uint8_t>& b) {
    if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(&b[8], "WAVE", 4) == 0)
        return WavLength(b);
    if (b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0) return OggLength(b);
    return std::nullopt;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    return Engine::Current().Service<AudioSystem>().LoadClip(path);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, const std::vector<int16_t>& samples,
                                                  int channels, int sampleRate) {
    // Checking the channel count first keeps the modulo from dividing by zero.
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
    // Key 20 is normal speed and needs no variant.
    if (key == int(std::lround(1.0f / PITCH_STEP)) || streamed()) return _base; // a stream plays as it is
    auto& slot = _variants[key];
    if (!slot) {
        // Playing faster means fewer frames at the same device rate.
        double p = double(key) * PITCH_STEP;
        // At pitch 2.0 a clip of 48000 frames becomes 24000. At least one frame remains, but an
        // empty clip stays empty through the checks below.
        int64_t framesOut = std::max<int64_t>(1, int64_t(std::llround(double(_base.frames) / p)));
        slot = std::make_unique<AudioBuffer>();
        if (_lengthOnly) {
            slot->frames = _base.frames > 0 ? framesOut : 0;
            return *slot;
        }
        slot->samples = Resample(_base.samples.data(), _base.frames, 2, _base.frames > 0 ? framesOut : 0);
        slot->frames = int64_t(slot->samples.size() / 2);
    }
    return *slot;
}

} // namespace engine
