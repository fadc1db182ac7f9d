#pragma once
// The sound service: owns the backend (SDL_mixer device, or silent when headless), the clip cache and every
// playing voice. Once per frame, in END_OF_FRAME (after every Update and LateUpdate has had its say), it
// pushes volume changes, advances the voices' clocks by one step and drops the voices that ended.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

class AudioSource;

class AudioSystem : public EngineService {
public:
    // Sample frames per fixed step (48000 / 60).
    static constexpr int64_t FRAMES_PER_STEP = AudioClip::SAMPLE_RATE / Time::STEPS_PER_SECOND;

    // Picks SilentBackend when the engine is headless, else SdlMixerBackend (silent if the device fails).
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    // Replaces the backend; every playing voice stops. Not null.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *_backend; }

    // Scales every voice, 0..1 (clamped). Applied at the end of the frame.
    float masterVolume() const { return _masterVolume; }
    void SetMasterVolume(float volume01);

    // A WAV or OGG asset, decoded once and cached by path (misses too, so a bad path logs once). Where
    // nothing can be heard (decodeSamples false) only its length is read from the file's header: such clips
    // are shared by every engine of the process, so a run of many headless battles reads each file once.
    std::shared_ptr<AudioClip> LoadClip(std::string_view path);
    void ClearClipCache() { _clips.clear(); }
    // A long track (music) played from its file as it goes instead of decoded whole: only its length is
    // read up front. Where nothing can be heard it is the same length-only clip LoadClip gives. Cached by
    // path like LoadClip; a streamed clip ignores pitch, and one stream plays at a time (a new one replaces
    // the one playing).
    std::shared_ptr<AudioClip> LoadStream(std::string_view path);
    // Whether LoadClip decodes samples. Starts true only with a device that plays them; tests that look at
    // the samples of a headless clip turn it on.
    bool decodeSamples() const { return _decodeSamples; }

    // The mix's per-sound gains: each decoded clip's samples are scaled by its gain once, at decode, so the
    // cues stand over the hits and any ten sounds at full volume stay under full scale inside the mixer,
    // before the master limiter. The table maps asset paths to gains (0..1), with a "default" for a sound it
    // does not name; read from GAIN_TABLE on first use. Without the file every sound keeps its level.
    static constexpr const char* GAIN_TABLE = "sounds/Gains.json";
    float GainOf(std::string_view path);
    void SetDecodeSamples(bool on) { _decodeSamples = on; }

    int voiceCount() const { return int(_voices.size()); }
    // Stops every voice (scene changes, tests).
    void StopAll();

    // Internal, for AudioSource: voices belong to a source; ids are never reused.
    int StartVoice(const AudioSource& owner, std::shared_ptr<AudioClip> clip, bool loop, float volumeScale);
    void StopVoice(int id);
    void StopVoicesOf(ObjectId owner);
    void SetPausedVoicesOf(ObjectId owner, bool paused);
    bool IsVoicePlaying(int id) const;
    // Seconds into the voice's clip (wraps when looping); 0 when the voice is gone.
    float VoiceTime(int id) const;
    // The backend handle of a voice, for tests; 0 when gone.
    int VoiceHandle(int id) const;

private:
    struct Voice {
        int id;
        int handle; // backend handle
        ObjectId owner;
        std::shared_ptr<AudioClip> clip; // keeps the buffer alive while it plays
        const AudioBuffer* buffer;
        int64_t position; // frames into `buffer`, our own clock
        float volumeScale;
        float sentVolume;
        bool loop;
        bool paused;
    };
    void EndOfFrame();
    float EffectiveVolume(const Voice& v) const;
    const Voice* Find(int id) const;
    bool DecodeInto(std::string_view path, const std::vector<uint8_t>& bytes, std::vector<int16_t>& out);
    bool EnsureDecoder();

    Engine& _engine;
    std::unique_ptr<AudioBackend> _backend;
    std::vector<Voice> _voices;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> _clips;
    float _masterVolume = 1.0f;
    int _nextVoiceId = 1;
    int _hook = 0;
    bool _decodeSamples = false;
    bool _decoderOpen = false; // a mixer we opened on the dummy driver just to decode (headless)
    bool _decoderInitedAudio = false;
    std::optional<std::unordered_map<std::string, float>> _gains; // read on first use
    float _defaultGain = 1.0f;
};

} // namespace engine
