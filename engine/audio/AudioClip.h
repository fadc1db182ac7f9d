#pragma once
// A decoded sound, held as 16-bit stereo PCM at the mixer's rate (AudioClip::SAMPLE_RATE), so every clip
// plays on the device without conversion and its length is exact in sample frames.
// Load by asset path through AudioClip::Load (cached per engine), or build one from samples in code.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// One playable buffer: the clip itself or one pitch variant of it. Stereo, interleaved L R, SAMPLE_RATE.
struct AudioBuffer {
    std::vector<int16_t> samples;
    int64_t frames = 0;                 // samples.size() / 2
    mutable Mix_Chunk* chunk = nullptr; // made by the SDL backend on first play, freed with the buffer
    // A streamed clip: the file the device backend streams from (SDL_mixer's music stream), no samples.
    std::string streamFile;
    mutable Mix_Music* music = nullptr; // opened by the SDL backend on first play, freed with the buffer

    AudioBuffer() = default;
    ~AudioBuffer();
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;
};

class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 48000; // frames per second, the mixer's rate
    static constexpr int CHANNELS = 2;
    // Pitch is quantised to this step; each step used gets its own resampled buffer.
    static constexpr float PITCH_STEP = 0.05f;
    static constexpr float MIN_PITCH = 0.1f;
    static constexpr float MAX_PITCH = 4.0f;

    // A WAV or OGG asset decoded by SDL_mixer, cached by path in the current engine's AudioSystem.
    // Null (and one log line naming the path) when the file is missing or cannot be decoded.
    static std::shared_ptr<AudioClip> Load(std::string_view path);

    // A clip from raw 16-bit samples: mono or interleaved stereo (`channels` 1 or 2) at any `sampleRate`;
    // resampled to SAMPLE_RATE. Null and one log line on bad arguments.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, const std::vector<int16_t>& monoOrStereo,
                                                  int channels, int sampleRate);

    // The length in sample frames at SAMPLE_RATE of a WAV or OGG Vorbis file, read from its headers alone
    // (nothing is decoded): exact for a WAV at SAMPLE_RATE; at another rate the true length, which the
    // mixer's resampler may shorten by a few milliseconds. Nullopt for anything else or a damaged header.
    static std::optional<int64_t> ReadLength(const std::vector<uint8_t>& fileBytes);

    const std::string& name() const { return _name; }
    float length() const { return float(double(_base.frames) / SAMPLE_RATE); } // seconds
    int64_t frames() const { return _base.frames; }
    const AudioBuffer& buffer() const { return _base; }
    // False for a clip that only knows its length (loaded where nothing can be heard, or streamed): it
    // plays silently, or from its file for a streamed one.
    bool hasSamples() const { return !_lengthOnly; }
    bool streamed() const { return !_base.streamFile.empty(); }

    // The buffer that plays this clip at `pitch` (clamped, rounded to PITCH_STEP). The first use of a step
    // resamples once; later calls return the cached buffer.
    const AudioBuffer& BufferForPitch(float pitch) const;
    // The pitch step `pitch` is played at: clamp(round(pitch / PITCH_STEP)) * PITCH_STEP.
    static float QuantisePitch(float pitch);

    // Internal: takes samples already in the mixer format.
    AudioClip(std::string name, std::vector<int16_t> stereoSamples);
    // Internal: a clip of `frames` sample frames with no samples behind it; streamed from `streamFile` (a
    // full file-system path) when one is given.
    AudioClip(std::string name, int64_t frames, std::string streamFile = {});

private:
    std::string _name;
    AudioBuffer _base;
    bool _lengthOnly = false;
    mutable std::map<int, std::unique_ptr<AudioBuffer>> _variants; // key: pitch in PITCH_STEP units
};

} // namespace engine
